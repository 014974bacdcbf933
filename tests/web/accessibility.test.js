// What assistive technology gets from the page, read from Chromium's accessibility tree.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const w = require('./browser.js');

let browser;
before(async () => {
  browser = await w.launch();
});
after(async () => browser && browser.close());

// The accessibility tree's nodes that are not ignored: role, name, description, and
// whether each is read-only, as Chromium hands them to a screen reader.
async function axNodes(page) {
  const cdp = await page.createCDPSession();
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const prop = (n, name) => (n.properties || []).find((p) => p.name === name)?.value.value;
  return nodes.filter((n) => !n.ignored).map((n) => ({
    role: n.role?.value, name: n.name?.value ?? '', description: n.description?.value ?? '',
    readonly: prop(n, 'readonly'), live: prop(n, 'live'), modal: prop(n, 'modal'),
    id: n.backendDOMNodeId,
  }));
}
const find = (nodes, role, name) => nodes.find((n) => n.role === role && (name === undefined || n.name === name));

test('every control has its name and role; the board its description', async () => {
  const page = await w.open(browser);
  const nodes = await axNodes(page);
  for (const [role, name] of [['button', 'Spiel starten'], ['textbox', 'Spielnummer'],
    ['button', 'Demonstration'], ['image', 'Spielbrett'], ['textbox', 'Hilfe']])
    assert.ok(find(nodes, role, name), `${role} "${name}"`);
  const board = find(nodes, 'image', 'Spielbrett');
  assert.equal(board.description, w.replay(1, '').description);
  assert.equal(find(nodes, 'textbox', 'Spielnummer').description,
    'Tastenkürzel Alt+S. Alt+B beschreibt das Spielbrett');
  // The help text is the editable box it is.
  const help = find(nodes, 'textbox', 'Hilfe');
  assert.notEqual(help.readonly, true);
  assert.ok(nodes.some((n) => n.live === 'assertive'), 'an assertive live region');
  assert.deepEqual(page.faults, []);
  await page.close();
});

test('the description follows a start and each tilt; each tilt is announced exactly once', async () => {
  const page = await w.open(browser);
  await w.startPuzzle(page, 15);
  let board = find(await axNodes(page), 'image', 'Spielbrett');
  assert.equal(board.description, w.replay(15, '').description);
  await page.evaluate(() => {
    window.announced = [];
    new MutationObserver((records) => {
      for (const r of records) for (const n of r.addedNodes) announced.push(n.textContent);
    }).observe(live, { childList: true });
  });
  const keys = 'dlur';
  for (const k of keys) {
    await page.keyboard.press(w.keyOf[k]);
    await w.settle(page);
  }
  board = find(await axNodes(page), 'image', 'Spielbrett');
  assert.equal(board.description, w.replay(15, keys).description);
  const announced = await page.evaluate(() => announced);
  assert.equal(announced.length, keys.length, announced.join(' | '));
  // The live region holds the last announcement.
  const nodes = await axNodes(page);
  assert.ok(nodes.some((n) => n.name === announced[3] || n.role === 'StaticText' && n.name === announced[3]));
  await page.keyboard.press('Shift'); // no tilt, no announcement
  assert.equal((await page.evaluate(() => announced)).length, keys.length);
  assert.deepEqual(page.faults, []);
  await page.close();
});

// A listener's client: it knows only the board's description in the accessibility tree
// and the keys. Where the description's "Nach oben: ..." lines say the balls would rest,
// a breadth-first search finds the way to the targets; to look at a position it starts
// the puzzle again and presses the keys that lead there.
async function solveByListening(page, number) {
  const cells = (text) => [...text.matchAll(/Spalte (\d+), Zeile (\d+)/g)].map((m) => m[1] + ',' + m[2]);
  const describe = async () => find(await axNodes(page), 'image', 'Spielbrett').description;
  const goTo = async (path) => {
    await w.startPuzzle(page, number);
    for (const k of path) await page.keyboard.press(w.keyOf[k]);
    await w.settle(page);
    return describe();
  };
  const start = await goTo('');
  // The targets: the cells named in the sentence about them.
  const targetSentence = start.split(/\.\s/).find((s) => /Ziel/.test(s));
  const targets = cells(targetSentence.slice(targetSentence.indexOf('Ziel'))).sort().join(' ');
  const letters = { oben: 'u', unten: 'd', links: 'l', rechts: 'r' };
  const seen = new Set();
  const frontier = [''];
  while (frontier.length) {
    const path = frontier.shift();
    const text = await goTo(path);
    for (const [, direction, rest] of text.matchAll(/Nach (oben|unten|links|rechts): ([^.]*)/g)) {
      const balls = cells(rest);
      if (!balls.length) continue; // no movement
      const key = balls.sort().join(' ');
      if (seen.has(key)) continue;
      seen.add(key);
      const next = path + letters[direction];
      if (key === targets) return next;
      frontier.push(next);
    }
  }
  return null;
}

for (const number of [1, 15]) {
  test(`a listener solves puzzle ${number} from what the accessibility tree says`, async () => {
    const page = await w.open(browser);
    const path = await solveByListening(page, number);
    assert.ok(path, 'a way to the targets');
    await w.startPuzzle(page, number);
    for (const k of path) await page.keyboard.press(w.keyOf[k]);
    await page.waitForFunction(() => document.getElementById('box').open);
    // The solved box is reachable: a modal dialog named by its text, holding the focus.
    const nodes = await axNodes(page);
    // Named by the solving tilt's announcement, which the box would cut off, and its text.
    const dialog = nodes.find((n) => n.role === 'alertdialog' &&
      / Züge \d+\. Gratulation! Sie haben die Aufgabe gelöst$/.test(n.name));
    assert.ok(dialog, 'the solved dialog');
    assert.equal(dialog.modal, true);
    assert.ok(find(nodes, 'button', 'OK'));
    assert.equal(w.replay(number, path).solved, 1);
    await page.keyboard.press('Enter');
    await w.settle(page);
    assert.equal((await w.shown(page)).number, String(number + 1));
    assert.deepEqual(page.faults, []);
    await page.close();
  });
}

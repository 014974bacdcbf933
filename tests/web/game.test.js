// The page plays as the desktop window does: start, tilts, the solved message, the error
// box, the keys, the menu, touch, scaling, and nothing kept or fetched.
'use strict';
const { test, before, after, afterEach } = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const w = require('./browser.js');

let browser, page;
before(async () => {
  browser = await w.launch();
});
after(async () => browser && browser.close());
afterEach(async () => {
  if (page) {
    assert.deepEqual(page.faults, [], 'console errors or requests');
    await page.close();
    page = null;
  }
});

test('start-up shows puzzle 1 with its labels and the focus on "Spiel starten"', async () => {
  page = await w.open(browser);
  const s = await w.shown(page);
  assert.equal(await page.title(), 'Murmelwippe');
  assert.deepEqual([s.number, s.count, s.moves, s.demo, s.demoShown, s.focus],
    ['1', '42 Spiele', 'Züge 0', 'Demonstration', true, 'D2']);
  assert.equal(s.description, w.replay(1, '').description);
  const help = await page.$eval('#p4M1', (t) => t.value.split('\n'));
  assert.equal(help.length, 18);
  assert.equal(help[0], 'Rollen Sie die farbigen ');
  assert.equal(help[17], 'drücken.');
  const boxes = await page.evaluate(() =>
    ['D2', 'L3', 'Edit1', 'L4', 'L7', 'p4M1', 'd3', 'pb1'].map((id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      const f = document.getElementById('fvier').getBoundingClientRect();
      return [id, r.left - f.left, r.top - f.top];
    }));
  assert.deepEqual(boxes, [['D2', 32, 24], ['L3', 24, 64], ['Edit1', 122, 60], ['L4', 24, 88],
    ['L7', 24, 112], ['p4M1', 8, 136], ['d3', 24, 408], ['pb1', 193, 0]]);
});

test('the window announces its puzzle once the page has settled, as a start of that puzzle does', async () => {
  page = await w.open(browser);
  await page.bringToFront(); // the announcement waits for a window with the focus
  const first = await (await page.waitForFunction(() => live.textContent)).jsonValue();
  assert.match(first, /^Aufgabe 1, /);
  await page.evaluate(() => {
    window.announced = [];
    new MutationObserver((records) => {
      for (const r of records) for (const n of r.addedNodes) announced.push(n.textContent);
    }).observe(live, { childList: true });
  });
  await w.startPuzzle(page, 1);
  assert.deepEqual(await page.evaluate(() => announced), [first]);
});

test('puzzle 1 solved by keys congratulates in a modal box; OK, Enter or Space closes it and the field shows 2', async () => {
  for (const closer of ['Enter', ' ', 'OK']) {
    page = await w.open(browser);
    for (const k of 'rdruldr') await page.keyboard.press(w.keyOf[k]);
    const box = await w.openBox(page);
    assert.deepEqual(box, { title: 'Murmelwippe', text: 'Gratulation! Sie haben die Aufgabe gelöst',
      errorSign: false, modal: true, role: 'alertdialog', focus: 'boxOk' });
    await page.keyboard.press('ArrowLeft');
    await page.mouse.click(100, 36); // where "Spiel starten" is
    let s = await w.shown(page);
    assert.deepEqual([s.number, s.moves, s.boxOpen], ['1', 'Züge 7', true]);
    if (closer === 'OK') await page.click('#boxOk');
    else await page.keyboard.press(closer);
    await w.settle(page);
    s = await w.shown(page);
    assert.deepEqual([s.number, s.moves, s.boxOpen, s.focus], ['2', 'Züge 7', false, 'D2'], closer);
    assert.deepEqual(page.faults, []);
    await page.close();
  }
  page = null;
});

test('puzzle 15 starts with its two balls as the desktop draws them', async () => {
  page = await w.open(browser);
  await w.startPuzzle(page, 15);
  const s = await w.shown(page);
  const ref = w.replay(15, '');
  assert.deepEqual([s.number, s.moves, s.description], ['15', 'Züge 0', ref.description]);
  assert.match(s.description, /Kugel 1 .*Kugel 2/);
  const pictures = w.reference('pictures');
  const size = 657 * 571 * 4;
  assert.equal(await canvasHash(page), sha256(pictures.subarray(14 * size, 15 * size)));
  // Both balls roll: a tilt ends as the desktop's.
  await page.keyboard.press('ArrowDown');
  await w.settle(page);
  assert.equal((await w.shown(page)).description, w.replay(15, 'd').description);
});

function sha256(bytes) {
  return crypto.createHash('sha256').update(bytes).digest('hex');
}
function canvasHash(page) {
  return page.evaluate(async () => {
    const c = document.getElementById('pb1');
    const bytes = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const digest = await crypto.subtle.digest('SHA-256', bytes);
    return [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
  });
}

test('every picture of a roll reaches the canvas as drawBoard made it, in order', async () => {
  page = await w.open(browser);
  await page.evaluate(() => {
    window.shownPictures = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (data, ...rest) {
      put.call(this, data, ...rest);
      shownPictures.push(crypto.subtle.digest('SHA-256', data.data));
    };
  });
  // Puzzle 1: down rolls four cells, then right; puzzle 15: down and left move both balls.
  const size = 657 * 571 * 4;
  for (const [n, keys, pictures] of [[1, 'dr', 6], [15, 'dl', 2]]) {
    await w.startPuzzle(page, n);
    await page.evaluate(() => (shownPictures.length = 0));
    for (const k of keys) await page.keyboard.press(w.keyOf[k]);
    await w.settle(page);
    const shown = await page.evaluate(async () =>
      (await Promise.all(shownPictures)).map((d) =>
        [...new Uint8Array(d)].map((b) => b.toString(16).padStart(2, '0')).join('')));
    const drawn = w.reference('roll', String(n), keys);
    const expected = [];
    for (let at = 0; at < drawn.length; at += size) expected.push(sha256(drawn.subarray(at, at + size)));
    assert.equal(expected.length, pictures, `puzzle ${n}`);
    assert.deepEqual(shown, expected, `puzzle ${n}`);
  }
});

test('the canvas holds exactly the bytes drawBoard makes, for all 42 start pictures', async () => {
  page = await w.open(browser);
  const pictures = w.reference('pictures');
  const size = 657 * 571 * 4;
  assert.equal(pictures.length, 42 * size);
  assert.deepEqual(await page.$eval('#pb1', (c) => [c.width, c.height]), [657, 571]);
  for (let n = 1; n <= 42; ++n) {
    await w.startPuzzle(page, n);
    assert.equal(await canvasHash(page), sha256(pictures.subarray((n - 1) * size, n * size)),
      `puzzle ${n}`);
  }
});

test('a number that does not convert gets the desktop\'s exact message', async () => {
  page = await w.open(browser);
  const long = '9'.repeat(50000) + 'x'.repeat(50000);
  const cases = ['abc', '', '\u0000', '12\u0000', '\u05d0\u05d1 7', '\u202e12', '0x', '$', long, '1.5'];
  for (const typed of cases) {
    await page.$eval('#Edit1', (e) => e.select());
    if (typed === '') await page.keyboard.press('Backspace');
    // Chromium drops control characters from typing and pasting; only a script puts them in.
    else if (/[\u0000-\u001f]/.test(typed)) await page.$eval('#Edit1', (e, t) => (e.value = t), typed);
    else await w.insertText(page, typed); // typed or pasted: one insertion
    const value = await page.$eval('#Edit1', (e) => e.value);
    await page.keyboard.press('Enter');
    const box = await w.openBox(page);
    const expected = w.reference('message', { input: Buffer.from(value, 'utf8') }).toString();
    assert.equal(box.text, expected, JSON.stringify(typed.slice(0, 20)));
    assert.equal(box.errorSign, true);
    assert.equal(box.role, 'alertdialog');
    assert.equal(box.title, 'Murmelwippe');
    await page.keyboard.press('Enter');
    await w.settle(page);
    const s = await w.shown(page);
    assert.equal(s.boxOpen, false);
    assert.equal(s.number, value, 'the field keeps what was typed');
    assert.equal(s.focus, 'Edit1');
  }
  assert.equal(w.reference('message', { input: 'abc' }).toString(),
    "'abc' ist kein gültiger Integerwert.");
});

test('numbers out of range and with blanks start as on the desktop', async () => {
  page = await w.open(browser);
  for (const [typed, number] of [['0', '1'], ['-3', '1'], ['43', '1'], [' 7', '7'], ['+2', '2'], ['0x10', '16']]) {
    await page.$eval('#Edit1', (e) => e.select());
    await page.keyboard.type(typed);
    await page.keyboard.press('Enter');
    await w.settle(page);
    const s = await w.shown(page);
    assert.deepEqual([s.number, s.moves, s.description], [number, 'Züge 0', w.replay(number, '').description], typed);
  }
});

test('the five keys act wherever the focus is, only bare, and scroll nothing', async () => {
  page = await w.open(browser, { viewport: { width: 600, height: 400 } });
  const help = await page.$eval('#p4M1', (e) => e.value);
  await page.evaluate(() => {
    window.passed = [];
    addEventListener('keydown', (e) => passed.push(e.key + ':' + e.defaultPrevented));
  });
  for (const held of ['Shift', 'Control', 'Alt']) {
    await page.keyboard.down(held);
    await page.keyboard.press('ArrowRight');
    await page.keyboard.up(held);
  }
  await w.settle(page);
  assert.equal((await w.shown(page)).moves, 'Züge 0');
  for (const where of ['#Edit1', '#p4M1', '#d3', '#pb1']) {
    if (where === '#d3') await page.focus(where);
    else await page.click(where);
    await page.keyboard.press('ArrowRight');
    await w.settle(page);
    await page.keyboard.press('ArrowLeft');
    await w.settle(page);
  }
  const s = await w.shown(page);
  assert.equal(s.moves, 'Züge 8');
  assert.equal(await page.$eval('#Edit1', (e) => e.value), '1');
  assert.equal(await page.$eval('#p4M1', (e) => e.value), help, 'the help text is untouched');
  assert.deepEqual(await page.evaluate(() => [scrollX, scrollY]), [0, 0]);
  const passed = await page.evaluate(() => passed.filter((k) => k.startsWith('Arrow')));
  assert.ok(passed.slice(3).every((k) => k.endsWith(':true')), passed.join(' '));
  // Enter with the focus on "Demonstration" starts the puzzle; Space there runs it.
  await page.keyboard.press('ArrowRight');
  await page.focus('#d3');
  await page.keyboard.press('Enter');
  await w.settle(page);
  assert.deepEqual([(await w.shown(page)).moves, (await w.shown(page)).demo], ['Züge 0', 'Demonstration']);
  // Space starts the replay and Space again aborts it: pressed at once, so that the replay
  // cannot end on its own in between however slow the machine is.
  await page.evaluate(() => {
    window.captions = [];
    new MutationObserver(() => captions.push(d3.textContent)).observe(d3, {
      childList: true, characterData: true, subtree: true,
    });
  });
  await page.keyboard.press(' ');
  await page.keyboard.press(' ');
  await w.settle(page);
  assert.deepEqual(await page.evaluate(() => captions), ['Abbruch', 'Demonstration']);
  assert.equal((await w.shown(page)).demo, 'Demonstration');
});

test('Tab moves between the two buttons only; Alt+S selects the number field', async () => {
  page = await w.open(browser);
  const focus = [];
  for (let i = 0; i < 4; ++i) {
    await page.keyboard.press('Tab');
    focus.push(await page.evaluate(() => document.activeElement.id));
  }
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  focus.push(await page.evaluate(() => document.activeElement.id));
  assert.deepEqual(focus, ['d3', 'D2', 'd3', 'D2', 'd3']);
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyS');
  await page.keyboard.up('Alt');
  await w.settle(page);
  assert.deepEqual(await page.evaluate(() => [document.activeElement.id,
    Edit1.selectionStart, Edit1.selectionEnd]), ['Edit1', 0, 1]);
});

test('a right click opens PM1 with "l" (Links) and "x" (Enter), and each works', async () => {
  page = await w.open(browser);
  await page.keyboard.press('ArrowRight');
  await w.settle(page);
  await page.mouse.click(500, 300, { button: 'right' });
  const items = await page.$$eval('#PM1 [role=menuitem]', (m) => m.map((i) => i.innerText.split(/\s+/)));
  assert.deepEqual(items, [['l', 'Links'], ['x', 'Enter']]);
  await page.click('#PM1 [role=menuitem]:first-child');
  await w.settle(page);
  assert.equal((await w.shown(page)).description, w.replay(1, 'rl').description);
  await page.mouse.click(100, 500, { button: 'right' }); // on the controls' panel
  await page.click('#PM1 [role=menuitem]:last-child');
  await w.settle(page);
  assert.equal((await w.shown(page)).moves, 'Züge 0');
  assert.equal(await page.$eval('#PM1', (m) => m.hidden), true);
});

test('a swipe across the board tilts it in the swipe\'s direction', { skip: w.firefox && 'Firefox takes no touch emulation' }, async () => {
  page = await w.open(browser, { viewport: { width: 850, height: 571, hasTouch: true, isMobile: true } });
  const swipe = async (x0, y0, x1, y1) => {
    await page.touchscreen.touchStart(x0, y0);
    await page.touchscreen.touchMove((x0 + x1) / 2, (y0 + y1) / 2);
    await page.touchscreen.touchMove(x1, y1);
    await page.touchscreen.touchEnd();
    await w.settle(page);
  };
  await swipe(400, 300, 600, 310); // right
  await swipe(500, 200, 490, 450); // down
  const s = await w.shown(page);
  assert.deepEqual([s.moves, s.description], ['Züge 2', w.replay(1, 'rd').description]);
});

test('at device scale 2 the desktop\'s window enlarges its board by whole pixels', async () => {
  page = await w.open(browser, { viewport: { width: 1000, height: 700, deviceScaleFactor: 2 } });
  const board = await page.$eval('#pb1', (c) => [c.width, c.height, c.getBoundingClientRect().width,
    getComputedStyle(c).imageRendering]);
  assert.deepEqual(board, [657, 571, 657, 'pixelated']);
});

test('the page keeps nothing and fetches nothing; without script or WebAssembly it says so', async () => {
  page = await w.open(browser);
  await page.keyboard.press('ArrowRight');
  await w.settle(page);
  assert.deepEqual(await page.evaluate(() => [document.cookie, localStorage.length, sessionStorage.length]),
    ['', 0, 0]);
  assert.deepEqual(page.faults, []);
  await page.close();

  if (!w.firefox) { // Firefox's BiDi driver cannot switch script off
    page = await browser.newPage();
    await page.setJavaScriptEnabled(false);
    await page.goto(w.pageUrl);
    assert.match(await page.evaluate(() => document.body.innerText), /braucht JavaScript und WebAssembly/);
    await page.close();
  }
  page = await browser.newPage();
  await page.evaluateOnNewDocument(() => delete window.WebAssembly);
  const errors = watchErrors(page);
  await page.goto(w.pageUrl);
  await noticeShown(page);
  assert.deepEqual(errors, []);
  await page.close();
  page = null;
});

function watchErrors(page) {
  const errors = [];
  page.on('pageerror', (e) => errors.push('page error: ' + e.message));
  page.on('console', (m) => m.type() === 'error' && errors.push('console: ' + m.text()));
  return errors;
}
async function noticeShown(page) {
  assert.deepEqual(await page.evaluate(() => [notice.hidden, notice.textContent, frame.hidden]),
    [false, 'Murmelwippe braucht WebAssembly, das dieser Browser nicht bietet oder abgeschaltet hat.', true]);
}

test('a browser without WebAssembly gets the notice and not one error', async () => {
  const bare = await w.launch({ args: ['--js-flags=--jitless'], prefs: { 'javascript.options.wasm': false } });
  try {
    const p = await bare.newPage();
    const errors = watchErrors(p);
    await p.goto(w.pageUrl);
    assert.equal(await p.evaluate(() => typeof WebAssembly), 'undefined');
    await noticeShown(p);
    await p.evaluate(() => new Promise((r) => setTimeout(r, 100)));
    assert.deepEqual(errors, []);
  } finally {
    await bare.close();
  }
});

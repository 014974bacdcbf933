// The demonstration in the page: its 300 ms ticks, its end, and an abort during a roll.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const w = require('./browser.js');

let browser;
before(async () => {
  browser = await w.launch();
});
after(async () => browser && browser.close());

// Records, in the page, when the move label changes and when "Demonstration" is clicked.
function watchMoves(page) {
  return page.evaluate(() => {
    window.seen = [];
    new MutationObserver(() => seen.push([performance.now(), L7.textContent])).observe(L7, {
      childList: true, characterData: true, subtree: true,
    });
    d3.addEventListener('click', () => (window.clickedAt = performance.now()), true);
  });
}

test('puzzle 1 replays its 7 moves no faster than one per 300 ms and ends with the message', async () => {
  const page = await w.open(browser);
  await watchMoves(page);
  await page.click('#d3');
  const box = await w.openBox(page);
  assert.equal(box.text, 'Gratulation! Sie haben die Aufgabe gelöst');
  const s = await w.shown(page);
  assert.deepEqual([s.moves, s.demo, s.number], ['Züge 7', 'Demonstration', '1']);
  const { seen, clickedAt } = await page.evaluate(() => ({ seen, clickedAt }));
  // Each move's first picture comes no sooner than its tick: the k-th 300 k ms after the click.
  for (let k = 1; k <= 7; ++k) {
    const first = seen.find(([, text]) => text === 'Züge ' + k);
    assert.ok(first, 'Züge ' + k);
    assert.ok(first[0] - clickedAt >= 300 * k - 1, `move ${k} after ${first[0] - clickedAt} ms`);
  }
  await page.keyboard.press('Enter');
  await w.settle(page);
  assert.equal((await w.shown(page)).number, '2');
  assert.deepEqual(page.faults, []);
  await page.close();
});

test('an abort clicked during a roll wins over the next tick; a key between ticks counts', async () => {
  const page = await w.open(browser);
  // The click comes while the first move's roll paints its first cell.
  await page.evaluate(() => {
    new MutationObserver((_, observer) => {
      if (L7.textContent === 'Züge 1') {
        observer.disconnect();
        window.clickWhileBusy = fvier.ariaBusy;
        d3.click();
      }
    }).observe(L7, { childList: true, characterData: true, subtree: true });
  });
  await page.click('#d3');
  await page.waitForFunction(() => window.clickWhileBusy !== undefined);
  await w.settle(page);
  await new Promise((r) => setTimeout(r, 900)); // three ticks' worth: none may come
  const s = await w.shown(page);
  assert.equal(await page.evaluate(() => window.clickWhileBusy), 'true');
  assert.deepEqual([s.moves, s.demo], ['Züge 1', 'Demonstration']);
  assert.equal(s.description, w.replay(1, 'r').description);

  // Started again, from the start cells; a key pressed during the run is a tilt of its own,
  // and a second click aborts. All three wait in the queue together, so no tick comes
  // between them however slow the machine is.
  await page.evaluate(() => {
    window.changes = [];
    const note = () => changes.push(L7.textContent + ' / ' + d3.textContent);
    for (const e of [L7, d3])
      new MutationObserver(note).observe(e, { childList: true, characterData: true, subtree: true });
    d3.click();
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowDown', bubbles: true }));
    d3.click();
  });
  await w.settle(page);
  const changes = await page.evaluate(() => changes);
  assert.equal(changes[0], 'Züge 0 / Demonstration', 'back to the start with the count 0');
  assert.ok(changes.includes('Züge 0 / Abbruch'), changes.join(' | '));
  assert.ok(changes.includes('Züge 1 / Abbruch'), 'the key tilts during the run');
  assert.equal(changes[changes.length - 1], 'Züge 1 / Demonstration');
  const t = await w.shown(page);
  assert.deepEqual([t.moves, t.demo], ['Züge 1', 'Demonstration']);
  assert.equal(t.description, w.replay(1, 'd').description);
  assert.deepEqual(page.faults, []);
  await page.close();
});

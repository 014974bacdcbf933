// Floods of input: keys and clicks faster than the rolls, and anything in the number
// field. The page ends where the desktop's handlers end with the same input, and hangs on
// none of it.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const w = require('./browser.js');

let browser;
before(async () => {
  browser = await w.launch();
});
after(async () => browser && browser.close());

test('a key flood during rolls ends as the desktop handlers end with the same keys', async () => {
  const page = await w.open(browser);
  for (const [number, seed] of [[3, 1], [15, 2], [27, 3], [8, 4]]) {
    // A run that solves nothing on the way: a solved box would take the keys behind it.
    const next = w.random(seed);
    let keys;
    do {
      keys = Array.from({ length: 60 }, () => 'udlr'[Math.floor(next() * 4)]).join('');
    } while (w.replay(number, keys).solved);
    await w.startPuzzle(page, number);
    await page.evaluate(() => {
      window.busyKeys = 0;
      addEventListener('keydown', () => (busyKeys += fvier.ariaBusy === 'true'), true);
    });
    for (const k of keys) await page.keyboard.press(w.keyOf[k], { delay: 0 });
    await w.settle(page);
    const s = await w.shown(page);
    const ref = w.replay(number, keys);
    assert.deepEqual([s.number, s.moves, s.description], [ref.number, ref.moves, ref.description],
      `puzzle ${number}, keys ${keys}`);
    if (number < 15) assert.ok(await page.evaluate(() => busyKeys) > 0, 'keys arrived during rolls');
  }
  assert.deepEqual(page.faults, []);
  await page.close();
});

test('random keys, clicks and pastes during rolls and demonstrations leave a working page', async () => {
  const page = await w.open(browser);
  const next = w.random(7);
  const pick = (list) => list[Math.floor(next() * list.length)];
  const texts = ['7', 'abc', '\u05d0', '99999999999', '1'.repeat(100000), ' ', '0x2a', '-'];
  for (let i = 0; i < 300; ++i) {
    const what = pick(['key', 'key', 'key', 'demo', 'start', 'paste', 'tab', 'right']);
    if (what === 'key') await page.keyboard.press(pick(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Enter']));
    else if (what === 'demo') await page.evaluate(() => !d3.hidden && d3.click());
    else if (what === 'start') await page.evaluate(() => D2.click());
    else if (what === 'tab') await page.keyboard.press('Tab');
    else if (what === 'right') await page.mouse.click(400 + next() * 400, 100 + next() * 400, { button: 'right' });
    else {
      await page.$eval('#Edit1', (e) => (e.focus(), e.select()));
      await w.insertText(page, pick(texts));
    }
    // Boxes that open are closed as a player would: Enter on OK.
    if (await page.evaluate(() => document.getElementById('box').open)) await page.keyboard.press('Enter');
    if (i % 50 === 49) await w.settleClosing(page);
  }
  // Close whatever is open, stop a demonstration, and check that the page still plays.
  await w.settleClosing(page);
  while ((await w.shown(page)).demo === 'Abbruch') {
    await page.evaluate(() => d3.click());
    await w.settleClosing(page);
  }
  await w.startPuzzle(page, 1);
  await page.keyboard.press('ArrowDown');
  await w.settle(page);
  const s = await w.shown(page);
  assert.deepEqual([s.number, s.moves, s.description], ['1', 'Züge 1', w.replay(1, 'd').description]);
  assert.deepEqual(page.faults, []);
  await page.close();
});

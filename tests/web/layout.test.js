// The page's two layouts: the desktop's window where the browser's window holds it, and
// on a smaller screen a layout of its own that a finger and an eye can use, with every
// line of the board on the screen. Neither scrolls, and no swipe navigates.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const w = require('./browser.js');

let browser;
before(async () => {
  browser = await w.launch();
});
after(async () => browser && browser.close());

// Touch only where the browser offers it: Firefox takes no touch emulation.
const small = [
  [320, 568, 2, true], [320, 568, 3, true], [390, 844, 2, true], [390, 844, 3, true],
  [844, 390, 2, true], [844, 390, 3, true], [640, 480, 1, false],
].map(([width, height, deviceScaleFactor, touch]) => ({
  width, height, deviceScaleFactor, hasTouch: touch && !w.firefox, isMobile: touch && !w.firefox,
}));
const name = (v) => `${v.width} x ${v.height} at ${v.deviceScaleFactor}`;

const ids = ['D2', 'L3', 'Edit1', 'L4', 'L7', 'p4M1', 'd3', 'pb1'];

// Where each control stands, how large its text is, and whether anything spills over.
function measure(page) {
  return page.evaluate((ids) => {
    const rect = (e) => {
      const r = e.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const texts = [...document.querySelectorAll('#fvier *, #PM1 *, #box *')]
      .filter((e) => e.checkVisibility() && [...e.childNodes].some((n) => n.nodeType === 3 && n.data.trim()) ||
        ['INPUT', 'TEXTAREA'].includes(e.tagName))
      .map((e) => [e.id || e.tagName, parseFloat(getComputedStyle(e).fontSize)]);
    const help = document.getElementById('p4M1');
    // A control whose text is wider than the control itself cuts it off.
    const cut = ['D2', 'd3', 'L3', 'L4', 'L7'].filter((id) => {
      const e = document.getElementById(id);
      return e.checkVisibility() && e.scrollWidth > e.clientWidth + 1;
    });
    return {
      rects: Object.fromEntries(ids.map((id) => [id, rect(document.getElementById(id))])),
      texts,
      document: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
      window: [innerWidth, innerHeight],
      helpFits: help.scrollHeight <= help.clientHeight + 1,
      cut,
      canvas: [pb1.width, pb1.height],
    };
  }, ids);
}

// The lines that cross the board through the middle of each row and each column of cells,
// counted on the screen: every grid line, wall and frame edge is a run of grey or black.
// The screenshot is read in a blank page of the same browser.
async function linesOnScreen(page, n) {
  const scale = await page.evaluate(() => devicePixelRatio);
  const at = await page.$eval('#pb1', (c) => {
    const r = c.getBoundingClientRect();
    return [r.left, r.top, c.width, c.height];
  });
  const [columns, rows, cell, left, top] = w.reference('geometry', String(n), String(at[2]), String(at[3]))
    .toString().trim().split(' ').map(Number);
  const board = { x0: Math.round(at[0] * scale) + left, y0: Math.round(at[1] * scale) + top, columns, rows, cell };
  const png = await page.screenshot({ encoding: 'base64' });
  const blank = await browser.newPage();
  const counted = await blank.evaluate(async (png, { x0, y0, columns, rows, cell }) => {
    const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const dark = (x, y) => {
      const i = (y * bitmap.width + x) * 4;
      return data[i] === data[i + 1] && data[i + 1] === data[i + 2] && data[i] <= 200;
    };
    const runs = (points) => points.reduce((count, p, i) => count + (p && !points[i - 1]), 0);
    const across = [], down = [];
    for (let y = 0; y < rows; ++y) {
      const line = Math.floor(y0 + (y + 0.5) * cell), points = [];
      for (let x = x0 - 4; x <= x0 + columns * cell + 4; ++x) points.push(dark(x, line));
      across.push(runs(points));
    }
    for (let x = 0; x < columns; ++x) {
      const line = Math.floor(x0 + (x + 0.5) * cell), points = [];
      for (let y = y0 - 4; y <= y0 + rows * cell + 4; ++y) points.push(dark(line, y));
      down.push(runs(points));
    }
    return { across, down };
  }, png, board);
  await blank.close();
  return { ...counted, expected: { across: Array(rows).fill(columns + 1), down: Array(columns).fill(rows + 1) } };
}

test('where the browser\'s window holds it, the window stands centred at the desktop\'s size', async () => {
  for (const viewport of [{ width: 850, height: 571 }, { width: 1000, height: 700 }, { width: 1920, height: 1080 }]) {
    const page = await w.open(browser, { viewport });
    const m = await measure(page);
    const frame = await page.$eval('#fvier', (f) => f.getBoundingClientRect().toJSON());
    assert.deepEqual([frame.width, frame.height], [850, 571]);
    assert.ok(Math.abs(frame.left - (viewport.width - 850) / 2) < 1 && Math.abs(frame.top - (viewport.height - 571) / 2) < 1,
      JSON.stringify(frame));
    const at = (id) => [m.rects[id].left - frame.left, m.rects[id].top - frame.top, m.rects[id].width, m.rects[id].height];
    assert.deepEqual(['D2', 'Edit1', 'd3', 'pb1', 'p4M1'].map(at),
      [[32, 24, 129, 25], [122, 60, 49, 22], [24, 408, 137, 25], [193, 0, 657, 571], [8, 136, 169, 273]]);
    assert.deepEqual(m.canvas, [657, 571]);
    assert.deepEqual(m.document, m.window, 'the document is the window\'s size');
    assert.ok(m.helpFits, 'the help text fits its box');
    assert.deepEqual(page.faults, []);
    await page.close();
  }
});

test('nothing scrolls the page: keys, the wheel, a box, the focus in the help text', async () => {
  const page = await w.open(browser, { viewport: { width: 1000, height: 700 } });
  await page.click('#pb1');
  for (const key of [' ', 'PageDown', 'End', 'ArrowDown']) {
    await page.keyboard.press(key);
    await w.settleClosing(page);
  }
  await page.mouse.wheel({ deltaY: 500 });
  await w.startPuzzle(page, 1);
  for (const k of 'rdruldr') await page.keyboard.press(w.keyOf[k]);
  await w.openBox(page);
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('PageDown');
  await page.mouse.wheel({ deltaY: 500 });
  await w.settleClosing(page);
  await page.click('#p4M1');
  await page.keyboard.press('End');
  assert.deepEqual(await page.evaluate(() => [scrollX, scrollY, frame.scrollTop, fvier.getBoundingClientRect().top]),
    [0, 0, 0, 64.5]);
  assert.deepEqual(page.faults, []);
  await page.close();
});

for (const viewport of small) {
  test(`at ${name(viewport)} every control is readable, touchable and apart, the board fills the rest`, async () => {
    const page = await w.open(browser, { viewport });
    await page.mouse.click(2, viewport.height - 2, { button: 'right' }); // opens PM1
    await page.waitForFunction(() => !PM1.hidden);
    const withMenu = await measure(page);
    const entries = await page.$$eval('#PM1 [role=menuitem]', (m) => m.map((e) => e.getBoundingClientRect().height));
    await page.keyboard.press('Escape');
    for (const k of 'rdruldr') await page.keyboard.press(w.keyOf[k]);
    await w.openBox(page);
    const withBox = await measure(page);
    const ok = await page.$eval('#boxOk', (b) => [b.getBoundingClientRect().width, b.getBoundingClientRect().height]);
    await w.settleClosing(page);
    const m = await measure(page);
    for (const [id, size] of [...withMenu.texts, ...withBox.texts, ...m.texts])
      assert.ok(size >= 14, `${id}: ${size} px`);
    for (const id of ['D2', 'd3', 'Edit1'])
      assert.ok(m.rects[id].height >= 44 && m.rects[id].width >= 44, `${id}: ${JSON.stringify(m.rects[id])}`);
    assert.ok(entries.every((h) => h >= 44), `menu entries ${entries}`);
    assert.ok(ok[0] >= 44 && ok[1] >= 44, `OK ${ok}`);
    for (const id of ids) {
      const r = m.rects[id];
      assert.ok(r.left >= 0 && r.top >= 0 && r.right <= viewport.width + 0.01 && r.bottom <= viewport.height + 0.01,
        `${id} inside the window: ${JSON.stringify(r)}`);
    }
    for (let i = 0; i < ids.length; ++i)
      for (let j = i + 1; j < ids.length; ++j) {
        const a = m.rects[ids[i]], b = m.rects[ids[j]];
        const apart = a.right <= b.left + 0.01 || b.right <= a.left + 0.01 || a.bottom <= b.top + 0.01 || b.bottom <= a.top + 0.01;
        assert.ok(apart, `${ids[i]} and ${ids[j]} overlap`);
      }
    assert.ok(m.helpFits, 'the whole help text shows');
    assert.deepEqual(m.cut, [], 'texts cut off');
    assert.ok(m.document[0] <= m.window[0] && m.document[1] <= m.window[1], `document ${m.document}, window ${m.window}`);
    // The board is drawn for its screen pixels: as large as its area, one picture pixel a
    // device pixel, nothing left for the browser to scale.
    const board = m.rects.pb1;
    assert.deepEqual(m.canvas, [Math.round(board.width * viewport.deviceScaleFactor),
      Math.round(board.height * viewport.deviceScaleFactor)]);
    assert.ok(board.width * board.height >= 0.3 * viewport.width * viewport.height, 'the board takes the rest');
    assert.deepEqual(page.faults, []);
    await page.close();
  });

  test(`at ${name(viewport)} every line of puzzles 1, 10 and 42 is on the screen`, async () => {
    const page = await w.open(browser, { viewport });
    for (const n of [1, 10, 42]) {
      await w.startPuzzle(page, n);
      const lines = await linesOnScreen(page, n);
      assert.deepEqual({ across: lines.across, down: lines.down }, lines.expected, `puzzle ${n}`);
    }
    assert.deepEqual(page.faults, []);
    await page.close();
  });
}

test('turning the phone lays the window out anew and draws the board at its new size', async () => {
  const page = await w.open(browser, { viewport: small[2] });
  await page.keyboard.press('ArrowDown');
  await w.settle(page);
  await page.setViewport(small[4]);
  await w.settle(page);
  const lines = await linesOnScreen(page, 1);
  assert.deepEqual({ across: lines.across, down: lines.down }, lines.expected);
  const s = await w.shown(page);
  assert.deepEqual([s.moves, s.description], ['Züge 1', w.replay(1, 'd').description]);
  await page.setViewport({ width: 1000, height: 700 });
  await w.settle(page);
  assert.deepEqual(await page.$eval('#pb1', (c) => [c.width, c.height]), [657, 571]);
  assert.equal(await page.$eval('#p4M1', (t) => t.value.split('\n').length), 18);
  assert.deepEqual(page.faults, []);
  await page.close();
});

test('no swipe anywhere navigates or scrolls', { skip: w.firefox && 'Firefox takes no touch emulation' }, async () => {
  for (const viewport of [{ width: 1000, height: 700, hasTouch: true, isMobile: true }, small[2], small[4]]) {
    const page = await browser.newPage();
    await page.goto('about:blank');
    await page.setViewport(viewport);
    await page.goto(w.pageUrl);
    await page.waitForFunction(() => document.getElementById('fvier').ariaBusy === 'false');
    const swipe = async (x0, y0, x1, y1) => {
      await page.touchscreen.touchStart(x0, y0);
      for (let i = 1; i <= 8; ++i) await page.touchscreen.touchMove(x0 + (x1 - x0) * i / 8, y0 + (y1 - y0) * i / 8);
      await page.touchscreen.touchEnd();
    };
    const help = await page.$eval('#p4M1', (t) => t.getBoundingClientRect().toJSON());
    const cx = help.left + help.width / 2, cy = help.top + help.height / 2;
    await swipe(cx - 60, cy, cx + 200, cy); // rightwards over the help text
    await swipe(cx + 60, cy, cx - 200, cy);
    await swipe(2, viewport.height / 2, viewport.width - 2, viewport.height / 2); // edge to edge
    await swipe(viewport.width - 2, 10, viewport.width - 2, viewport.height - 10); // down beside
    await swipe(viewport.width - 2, viewport.height - 10, viewport.width - 2, 10);
    await new Promise((r) => setTimeout(r, 500)); // a navigation would have begun by now
    assert.equal(page.url(), w.pageUrl, name(viewport));
    assert.deepEqual(await page.evaluate(() => [scrollX, scrollY, history.length]), [0, 0, 2]);
    await page.close();
  }
});

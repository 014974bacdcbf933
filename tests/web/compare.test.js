// The page against the desktop's handlers: seeded random runs of keys, clicks, the context
// menu, the number field and the boxes they open end in the same state after every step,
// with the focus where the desktop keeps it. Input that waited while a box opened is lost
// on it, as on the desktop.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const w = require('./browser.js');

let browser;
before(async () => {
  browser = await w.launch();
});
after(async () => browser && browser.close());

// The handlers' state after each action, from the native build.
function trace(number, actions) {
  const out = w.reference('trace', String(number), { input: actions.map((a) => a + '\n').join('') });
  return out.toString().split('\n').filter(Boolean).map((line) => {
    const [field, moves, description, solved, errors] = line.split('\t');
    return { field, moves, description, boxes: Number(solved) + Number(errors) };
  });
}

// Waits until the page handles nothing, or a box waits for the player.
async function idleOrBox(page) {
  await page.evaluate(() => new Promise((r) => setTimeout(r, 0)));
  await page.waitForFunction(() => document.getElementById('box').open || fvier.ariaBusy === 'false', { polling: 5 });
}

async function state(page) {
  return page.evaluate(() => ({
    field: Edit1.value, moves: L7.textContent, description: pb1.getAttribute('aria-description'),
    box: document.getElementById('box').open, menu: !PM1.hidden, focus: document.activeElement.id,
  }));
}

async function center(page, id) {
  return page.$eval('#' + id, (e) => {
    const r = e.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  });
}

// One run: each step is an action of the player; `effective` collects what reaches the
// handlers in the reference's words, and every settled step is compared with it.
async function run(seed, steps) {
  const page = await w.open(browser);
  const next = w.random(seed);
  const pick = (list) => list[Math.floor(next() * list.length)];
  const number = pick([1, 2, 3, 5, 11, 15, 20]);
  await w.startPuzzle(page, number);
  await page.click('#D2'); // the focus back on "Spiel starten"; starts the puzzle again
  await w.settle(page);
  const effective = ['x'];
  const checkpoints = []; // [step, page state, index into effective]
  let boxes = 0, focus = 'D2';
  for (let step = 0; step < steps; ++step) {
    const before = await state(page);
    if (before.box) {
      // A box takes nothing but its closing; the rest is lost on it.
      const what = pick(['Enter', ' ', 'ok', 'ArrowLeft', 'ArrowUp', 'board']);
      if (what === 'ok') await page.click('#boxOk');
      else if (what === 'board') await page.mouse.click(...(await center(page, 'pb1')));
      else await page.keyboard.press(what);
    } else if (before.menu) {
      const what = pick(['Enter', 'Escape', 'down-enter', 'click-l', 'click-x']);
      if (what === 'Enter') {
        await page.keyboard.press('Enter'); // nothing is chosen yet: nothing happens
      } else if (what === 'Escape') {
        await page.keyboard.press('Escape');
      } else if (what === 'down-enter') {
        await page.keyboard.press('ArrowDown');
        await page.keyboard.press('Enter');
        effective.push('l');
      } else {
        await page.click(`#PM1 [role=menuitem]:${what === 'click-l' ? 'first' : 'last'}-child`);
        effective.push(what === 'click-l' ? 'l' : 'x');
      }
    } else {
      const what = pick(['u', 'd', 'l', 'r', 'u', 'd', 'l', 'r', 'x', 'start', 'board', 'space', 'menu', 'number']);
      if ('udlrx'.includes(what)) {
        await page.keyboard.press(w.keyOf[what]);
        effective.push(what);
      } else if (what === 'start') {
        await page.click('#D2');
        focus = 'D2';
        effective.push('x');
      } else if (what === 'board') {
        await page.mouse.click(...(await center(page, 'pb1'))); // leaves the focus where it is
      } else if (what === 'space') {
        await page.keyboard.press(' ');
        if (focus === 'D2') effective.push('x');
        else effective.push('=' + (await page.$eval('#Edit1', (e) => e.value))); // typed
      } else if (what === 'menu') {
        // On the board, or on the panel below "Demonstration" (the help text keeps its own).
        const [x, y] = pick([await center(page, 'pb1'), await page.$eval('#p7', (p) => {
          const r = p.getBoundingClientRect();
          return [r.left + 20, r.bottom - 20];
        })]);
        await page.mouse.click(x, y, { button: 'right' });
      } else {
        const text = pick(['7', '42', '0', 'abc', '', ' 3', '99']);
        await page.$eval('#Edit1', (e) => (e.focus(), e.select()));
        if (text) await page.keyboard.type(text);
        else await page.keyboard.press('Backspace');
        focus = 'Edit1';
        effective.push('=' + text);
      }
    }
    await idleOrBox(page);
    const s = await state(page);
    if (s.box && !before.box) ++boxes;
    if (!s.box && !s.menu) {
      assert.equal(s.focus, focus, `seed ${seed}, step ${step}: the focus`);
      checkpoints.push([step, s, effective.length - 1, boxes]);
    }
  }
  const expected = trace(number, effective);
  for (const [step, s, at, opened] of checkpoints) {
    const e = expected[at];
    assert.deepEqual([s.field, s.moves, s.description, opened], [e.field, e.moves, e.description, e.boxes],
      `seed ${seed}, step ${step}, after ${effective.slice(0, at + 1).join(' ')}`);
  }
  assert.deepEqual(page.faults, []);
  await page.close();
}

for (const seed of [1, 2, 3, 4, 5, 6]) {
  test(`seeded run ${seed}: keys, clicks, menu, number field and boxes end as on the desktop`, async () => {
    await run(seed, 120);
  });
}

// Keys handed to the page in one go, so that all of them wait behind the first one's roll,
// however fast or slow the machine.
function pressAll(page, keys) {
  return page.evaluate((keys) => {
    for (const key of keys)
      document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
  }, keys);
}

test('keys and Enter waiting while the solved box opens are lost on it; the box stays open', async () => {
  const page = await w.open(browser);
  // Puzzle 1: the last of these keys solves it; Left, Enter and Left wait behind its roll.
  await pressAll(page, ['ArrowRight', 'ArrowDown', 'ArrowRight', 'ArrowUp', 'ArrowLeft', 'ArrowDown',
    'ArrowRight', 'ArrowLeft', 'Enter', 'ArrowLeft']);
  await idleOrBox(page);
  await page.evaluate(() => new Promise((r) => setTimeout(r, 200)));
  let s = await state(page);
  const ref = w.replay(1, 'rdruldr');
  assert.deepEqual([s.box, s.moves, s.description], [true, 'Züge 7', ref.description]);
  assert.match(s.description, /Kugel in Spalte 5, Zeile 5/);
  await page.keyboard.press('Enter');
  await w.settle(page);
  s = await state(page);
  assert.deepEqual([s.box, s.field, s.moves], [false, '2', 'Züge 7']);

  // Puzzle 11: its stored solution, the last letter with Enter right behind it.
  await w.startPuzzle(page, 11);
  const solution = w.reference('solution', '11').toString().trim();
  await pressAll(page, [...solution].map((k) => w.keyOf[k]).concat('Enter'));
  await idleOrBox(page);
  await page.evaluate(() => new Promise((r) => setTimeout(r, 200)));
  s = await state(page);
  assert.deepEqual([s.box, s.moves, s.description], [true, `Züge ${solution.length}`, w.replay(11, solution).description]);
  await page.keyboard.press('Enter');
  await w.settle(page);
  s = await state(page);
  assert.deepEqual([s.box, s.field], [false, '12']);
  assert.deepEqual(page.faults, []);
  await page.close();
});

test('the menu opens with no entry chosen: Enter there does nothing, Down then Enter tilts left', async () => {
  const page = await w.open(browser);
  await page.keyboard.press('ArrowRight');
  await w.settle(page);
  await page.mouse.click(500, 300, { button: 'right' });
  await page.waitForFunction(() => !PM1.hidden);
  await page.keyboard.press('Enter');
  await w.settle(page);
  let s = await state(page);
  assert.deepEqual([s.menu, s.moves], [true, w.replay(1, 'r').moves]);
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await w.settle(page);
  s = await state(page);
  const ref = w.replay(1, 'rl');
  assert.notEqual(ref.moves, w.replay(1, 'r').moves, 'the left tilt moves the ball');
  assert.deepEqual([s.menu, s.moves, s.description, s.focus], [false, ref.moves, ref.description, 'D2']);
  assert.deepEqual(page.faults, []);
  await page.close();
});

test('a click on the board leaves the focus on the button: Space then starts the puzzle', async () => {
  const page = await w.open(browser);
  await page.click('#D2');
  await page.keyboard.press('ArrowRight');
  await w.settle(page);
  await page.mouse.click(...(await center(page, 'pb1')));
  await page.mouse.click(...(await center(page, 'L3'))); // the label does not take it either
  await page.mouse.click(30, 600); // the panel below "Demonstration"
  await page.mouse.click(10, 10); // the margin around the window
  assert.equal((await state(page)).focus, 'D2');
  await page.keyboard.press(' ');
  await w.settle(page);
  const s = await state(page);
  assert.deepEqual([s.moves, s.focus], ['Züge 0', 'D2']);
  assert.deepEqual(await page.evaluate(() => [scrollX, scrollY]), [0, 0]);
  assert.deepEqual(page.faults, []);
  await page.close();
});

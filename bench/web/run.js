// The page's figures, each beside its reference measured in the same run:
//   node bench/web/run.js [build-web/murmelwippe.html]
// - the page's size gzipped;
// - navigation to the first contentful paint, against the same page with the program taken
//   out: the same HTML, CSS, script and texts, laid out by the calls the program made, and
//   a canvas filled by JavaScript. Alternating rounds in one browser pinned to its own
//   cores where taskset can, medians with the spread between the quartiles;
// - ms per cell of the longest one-ball roll from a start, against the display's frame
//   interval (every cell on its own frame);
// - key press to the first changed frame.
// Needs tests/web's packages (npm ci --ignore-scripts in tests/web) and Debian's Chromium.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { spawnSync } = require('node:child_process');
const root = path.resolve(__dirname, '../..');
// What the figures need, named with the step that brings it.
let puppeteer;
const missing = [];
try {
  puppeteer = require(path.join(root, 'tests/web/node_modules/puppeteer-core'));
} catch {
  missing.push('puppeteer-core: run  npm ci --ignore-scripts  in tests/web');
}
if (!fs.existsSync(process.env.MW_CHROMIUM || '/usr/bin/chromium')) {
  missing.push('Chromium: scripts/setup test installs it');
}
if (missing.length > 0) {
  console.error('bench/web/run.js needs\n  ' + missing.join('\n  '));
  process.exit(2);
}
const pagePath = path.resolve(process.argv[2] || path.join(root, 'build-web/murmelwippe.html'));
process.env.MW_WEB_PAGE = pagePath; // the page that the tests' helpers open
const w = require(path.join(root, 'tests/web/browser.js'));
const rounds = 31, runs = 15;
const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.floor((xs.length - 1) * q)];
const median = (xs) => quantile(xs, 0.5);
const spread = (xs, digits = 1) =>
  `${quantile(xs, 0.25).toFixed(digits)}–${quantile(xs, 0.75).toFixed(digits)}`;

// The last cores of the machine, away from where the system tends to run, when there are
// enough of them and taskset exists.
function pinnedCores() {
  const n = os.cpus().length;
  if (n < 6 || spawnSync('/usr/bin/taskset', ['-V']).status !== 0) return null;
  return `${n - 4}-${n - 1}`;
}

async function launch(cores, profile) {
  const chromium = process.env.MW_CHROMIUM || '/usr/bin/chromium';
  const args = [
    '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile,
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--enable-automation', '--remote-debugging-port=0', 'about:blank',
  ];
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  // taskset runs Chromium, so every process it starts stays on the same cores.
  return puppeteer.launch(cores
    ? { executablePath: '/usr/bin/taskset', args: ['-c', cores, chromium, ...args], ignoreDefaultArgs: true, protocolTimeout: 600000 }
    : { executablePath: chromium, args, ignoreDefaultArgs: true, protocolTimeout: 600000 });
}

// The calls the program makes on the page while it creates the window, recorded in the
// real page, with the picture left out.
function recordCalls() {
  window.programCalls = [];
  let real;
  Object.defineProperty(window, 'mwPage', {
    configurable: true,
    get: () => real,
    set(value) {
      real = new Proxy(value, {
        get(target, name) {
          const f = target[name];
          if (typeof f !== 'function' || name === 'numberText') return f;
          return (...args) => {
            if (fvier.ariaBusy !== 'false') programCalls.push([name, name === 'showPicture' ? [] : args]);
            return f(...args);
          };
        },
      });
    },
  });
}

// The page with the program taken out: its WebAssembly removed, and in the program's place
// (the text that page.js runs as the program's glue) a script that makes the recorded calls
// and fills the board with JavaScript.
function referencePage(html, calls) {
  const wasmStart = html.indexOf('<script type="application/wasm" id="wasm">');
  const programTag = '<script type="text/plain" id="program">';
  const programStart = html.indexOf(programTag);
  if (wasmStart < 0 || programStart < wasmStart) throw new Error(pagePath + ' is no composed page');
  const wasmEnd = html.indexOf('</script>', wasmStart);
  const programEnd = html.indexOf('</script>', programStart);
  const stub = `(function () {
  const calls = ${JSON.stringify(calls)};
  Module._mw_create = function () {
    for (const [name, args] of calls) {
      if (name !== 'showPicture') { mwPage[name](...args); continue; }
      const width = mwPage.boardWidth(), height = mwPage.boardHeight();
      const rgba = new Uint8Array(width * height * 4).fill(255);
      for (let y = 100; y < 500; y += 80) rgba.fill(0, (y * width + 100) * 4, (y * width + 500) * 4);
      mwPage.showPicture(rgba, width, height);
    }
  };
  Module._mw_tick_due = () => 0;
  Module.onRuntimeInitialized();
})();`;
  return html.slice(0, wasmStart) + '<script type="application/wasm" id="wasm">' +
    html.slice(wasmEnd, programStart) + programTag + stub + html.slice(programEnd);
}

// Navigation start to the first contentful paint of `file`, in a new tab.
async function firstContentfulPaint(browser, file) {
  const page = await browser.newPage();
  await page.goto('file://' + file);
  const t = await page.waitForFunction(() => {
    const e = performance.getEntriesByName('first-contentful-paint')[0];
    return e && e.startTime;
  }, { polling: 10 });
  const ms = await t.jsonValue();
  await page.close();
  return ms;
}

// Records every putImageData and the frame that carries it, and the keys' times.
function recordPaints() {
  window.paints = [];
  window.frames = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    const at = performance.now();
    paints.push(at);
    requestAnimationFrame(() => frames.push([at, performance.now()]));
  };
  window.keyAt = [];
  addEventListener('keydown', (e) => keyAt.push(e.timeStamp), true);
}

async function main(dir) {
  const gz = zlib.gzipSync(fs.readFileSync(pagePath), { level: 9 }).length;
  console.log(`page size gzipped: ${(gz / 1024).toFixed(1)} kB ` +
    `(${(fs.statSync(pagePath).size / 1024).toFixed(1)} kB plain); goal <= 45 kB`);

  const cores = pinnedCores();
  const browser = await launch(cores, path.join(dir, 'profile'));
  try {
    // The reference, from the calls the program makes in this very page.
    const recorder = await browser.newPage();
    await recorder.evaluateOnNewDocument(recordCalls);
    await recorder.goto('file://' + pagePath);
    await recorder.waitForFunction(() => document.getElementById('fvier').ariaBusy === 'false');
    const calls = await recorder.evaluate(() => programCalls);
    await recorder.close();
    const reference = path.join(dir, 'reference.html');
    fs.writeFileSync(reference, referencePage(fs.readFileSync(pagePath, 'utf8'), calls));

    const page = [], ref = [], ratio = [];
    for (let i = 0; i < rounds + 2; ++i) {
      // Each round opens both, in turn first; the first two warm the browser up.
      const pageFirst = i % 2 === 1;
      const a = await firstContentfulPaint(browser, pageFirst ? pagePath : reference);
      const b = await firstContentfulPaint(browser, pageFirst ? reference : pagePath);
      const pair = pageFirst ? [a, b] : [b, a];
      if (i < 2) continue;
      page.push(pair[0]);
      ref.push(pair[1]);
      ratio.push(pair[0] / pair[1]);
    }
    console.log(`open to first contentful paint: ${median(page).toFixed(1)} ms (quartiles ${spread(page)}); ` +
      `page without the program: ${median(ref).toFixed(1)} ms (${spread(ref)}); ratio ` +
      `${(median(page) / median(ref)).toFixed(2)}, paired ${median(ratio).toFixed(2)} ` +
      `(${spread(ratio, 2)}) ` +
      `(goal <= 1.15), ${rounds} alternating rounds, ${cores ? 'cores ' + cores : 'not pinned'}`);

    await rollFigures(browser);
  } finally {
    await browser.close();
  }
}

async function rollFigures(browser) {
  const page = await w.open(browser);
  await page.evaluate(recordPaints);
  const frameInterval = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    const step = (t) => (times.push(t), times.length < 61 ? requestAnimationFrame(step) : resolve(
      times.slice(1).map((x, i) => x - times[i]).sort((a, b) => a - b)[30]));
    requestAnimationFrame(step);
  }));
  // The longest one-ball roll from a start position.
  let best = { cells: 0 };
  for (let n = 1; n <= 14; ++n)
    for (const key of ['ArrowUp', 'ArrowRight', 'ArrowDown', 'ArrowLeft']) {
      await w.startPuzzle(page, n);
      await page.evaluate(() => (paints.length = 0));
      await page.keyboard.press(key);
      await w.settle(page);
      const cells = await page.evaluate(() => paints.length);
      if (cells > best.cells) best = { n, key, cells };
    }
  const perCell = [], keyToFrame = [], ownFrames = [];
  for (let i = 0; i < runs; ++i) {
    await w.startPuzzle(page, best.n);
    await page.evaluate(() => ((paints.length = 0), (frames.length = 0), (keyAt.length = 0)));
    await page.keyboard.press(best.key);
    await w.settle(page);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
    const { paints, frames, keyAt } = await page.evaluate(() => ({ paints, frames, keyAt }));
    perCell.push((paints[paints.length - 1] - paints[0]) / (paints.length - 1));
    keyToFrame.push(frames[0][1] - keyAt[0]);
    ownFrames.push(new Set(frames.map(([, f]) => Math.round(f * 10))).size === frames.length);
  }
  console.log(`ms per cell, ${best.cells}-cell roll (puzzle ${best.n}, ${best.key}): ` +
    `${median(perCell).toFixed(2)} ms (quartiles ${spread(perCell)}); display frame interval ` +
    `${frameInterval.toFixed(2)} ms, ratio ${(median(perCell) / frameInterval).toFixed(2)}; ` +
    `every cell on its own frame in ${ownFrames.filter(Boolean).length} of ${runs} rolls`);
  console.log(`key to first changed frame: ${median(keyToFrame).toFixed(1)} ms (median of ${runs})`);
  await page.close();
}

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'mw-bench-'));
main(dir)
  .catch((e) => {
    console.error(e);
    process.exitCode = 1;
  })
  .finally(() => fs.rmSync(dir, { recursive: true, force: true }));

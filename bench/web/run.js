// The page's figures, each beside its reference measured in the same run:
//   node bench/web/run.js [build-web/murmelwippe.html]
// - the page's size gzipped, against a minimal Emscripten page that paints one canvas;
// - opening to the first painted board in headless Chromium, against that page;
// - ms per cell of the longest one-ball roll from a start, against the 15 ms pause;
// - key press to the first changed frame.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { execFileSync } = require('node:child_process');
const root = path.resolve(__dirname, '../..');
// The figures need what the page's tests need: Debian's Chromium and Emscripten
// (scripts/setup test) and puppeteer-core in tests/web.
function need() {
  const missing = [];
  try {
    require.resolve('puppeteer-core', { paths: [path.join(root, 'tests/web')] });
  } catch {
    missing.push('puppeteer-core: (cd tests/web && npm ci --ignore-scripts)');
  }
  const chromium = process.env.MW_CHROMIUM || '/usr/bin/chromium';
  if (!fs.existsSync(chromium)) missing.push(chromium + ': scripts/setup test');
  const onPath = (name) => (process.env.PATH || '').split(':').some((d) => fs.existsSync(path.join(d, name)));
  if (!onPath('em++')) missing.push('em++: scripts/setup test');
  if (missing.length === 0) return;
  console.error('bench/web/run.js needs\n  ' + missing.join('\n  '));
  process.exit(1);
}
need();
const w = require(path.join(root, 'tests/web/browser.js'));

const pagePath = path.resolve(process.argv[2] || path.join(root, 'build-web/murmelwippe.html'));
const runs = 15;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The reference page, built now with the page's options.
function buildMinimal() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'mw-minimal-'));
  const js = path.join(dir, 'minimal.js');
  execFileSync('em++', ['-O3', '-std=c++20', '-sSINGLE_FILE=1', '-sENVIRONMENT=web', '-sFILESYSTEM=0',
    '-sWASM_ASYNC_COMPILATION=0', path.join(__dirname, 'minimal.cpp'), '-o', js],
  { env: { ...process.env, NODE_PATH: '/usr/share/nodejs' }, stdio: 'inherit' });
  const html = path.join(dir, 'minimal.html');
  fs.writeFileSync(html, '<!DOCTYPE html><html><head><meta charset="utf-8"><title>m</title></head><body>' +
    '<canvas id="pb1" width="657" height="571"></canvas><script>' + fs.readFileSync(js, 'utf8') +
    '</script></body></html>');
  return html;
}

// Records the first putImageData and the frame that carries it.
function recordPaints() {
  window.paints = [];
  window.frames = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    const at = performance.now();
    paints.push(at);
    requestAnimationFrame((t) => frames.push([at, performance.now()]));
  };
  window.keyAt = [];
  addEventListener('keydown', (e) => keyAt.push(e.timeStamp), true);
}

async function firstPaint(browser, file) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(recordPaints);
  await page.goto('file://' + file);
  await page.waitForFunction(() => frames.length > 0);
  const t = await page.evaluate(() => frames[0][1]);
  await page.close();
  return t;
}

(async () => {
  const minimal = buildMinimal();
  const gz = (f) => zlib.gzipSync(fs.readFileSync(f), { level: 9 }).length;
  console.log(`page size gzipped: ${(gz(pagePath) / 1024).toFixed(1)} kB ` +
    `(${(fs.statSync(pagePath).size / 1024).toFixed(1)} kB plain); minimal page: ` +
    `${(gz(minimal) / 1024).toFixed(1)} kB; goal <= 120 kB`);

  const browser = await w.launch();
  const page_ = [], ref = [];
  for (let i = 0; i < runs; ++i) {
    ref.push(await firstPaint(browser, minimal));
    page_.push(await firstPaint(browser, pagePath));
  }
  const p = median(page_), r = median(ref);
  console.log(`open to first painted board: ${p.toFixed(1)} ms; minimal page: ${r.toFixed(1)} ms; ` +
    `ratio ${(p / r).toFixed(2)} (goal <= 1.2), medians of ${runs}`);

  // The longest one-ball roll from a start position.
  const page = await w.open(browser);
  await page.evaluate(recordPaints);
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
  const perCell = [], keyToFrame = [];
  for (let i = 0; i < runs; ++i) {
    await w.startPuzzle(page, best.n);
    await page.evaluate(() => ((paints.length = 0), (frames.length = 0), (keyAt.length = 0)));
    await page.keyboard.press(best.key);
    await w.settle(page);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
    const { paints, frames, keyAt } = await page.evaluate(() => ({ paints, frames, keyAt }));
    perCell.push((paints[paints.length - 1] - paints[0]) / (paints.length - 1));
    keyToFrame.push(frames[0][1] - keyAt[0]);
  }
  console.log(`ms per cell, ${best.cells}-cell roll (puzzle ${best.n}, ${best.key}): ` +
    `${median(perCell).toFixed(2)} ms; pause 15 ms, goal <= ${(1.1 * 15).toFixed(1)} ms`);
  console.log(`key to first changed frame: ${median(keyToFrame).toFixed(1)} ms (median of ${runs})`);
  await page.close();
  await browser.close();
})();

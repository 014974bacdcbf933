// Compares two builds of the page where the browser's window holds the desktop's window:
// screenshots at 1x of start-up, after a few tilts and with the solved box open, at
// 850 x 571, 1000 x 700 and 1920 x 1080, pixel for pixel. Prints the differing pixels per
// shot; exits 1 when any differ. With MW_SHOTS=DIR the differing shots are kept there.
//   node tests/web/same-pixels.js BEFORE.html AFTER.html
'use strict';
const w = require('./browser.js');

async function shots(browser, file) {
  const out = [];
  for (const [width, height] of [[850, 571], [1000, 700], [1920, 1080]]) {
    const page = await browser.newPage();
    await page.setViewport({ width, height });
    await page.goto('file://' + file);
    await page.waitForFunction(() => document.getElementById('fvier').ariaBusy === 'false');
    const shot = async (name) => out.push([`${width} x ${height} ${name}`, await page.screenshot({ encoding: 'base64' })]);
    await shot('start');
    for (const k of 'rdr') await page.keyboard.press(w.keyOf[k]);
    await w.settle(page);
    await shot('tilted');
    for (const k of 'uldr') await page.keyboard.press(w.keyOf[k]);
    await page.waitForFunction(() => document.getElementById('box').open);
    await shot('solved box');
    await page.close();
  }
  return out;
}

// The number of pixels that differ between two PNG screenshots, counted in a blank page.
async function differing(browser, a, b) {
  const page = await browser.newPage();
  const count = await page.evaluate(async (a, b) => {
    const read = async (png) => {
      const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      canvas.getContext('2d').drawImage(bitmap, 0, 0);
      return canvas.getContext('2d').getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = [await read(a), await read(b)];
    if (x.width !== y.width || x.height !== y.height) return -1;
    let n = 0;
    for (let i = 0; i < x.data.length; i += 4)
      if (x.data[i] !== y.data[i] || x.data[i + 1] !== y.data[i + 1] || x.data[i + 2] !== y.data[i + 2]) ++n;
    return n;
  }, a, b);
  await page.close();
  return count;
}

(async () => {
  const [before, after] = process.argv.slice(2);
  if (!before || !after) {
    console.error('usage: node same-pixels.js BEFORE.html AFTER.html');
    process.exit(2);
  }
  const browser = await w.launch();
  let failed = false;
  try {
    const [a, b] = [await shots(browser, before), await shots(browser, after)];
    for (let i = 0; i < a.length; ++i) {
      const n = await differing(browser, a[i][1], b[i][1]);
      console.log(`${a[i][0]}: ${n === -1 ? 'sizes differ' : n + ' pixels differ'}`);
      failed ||= n !== 0;
      if (n !== 0 && process.env.MW_SHOTS) // both shots kept for a look
        for (const [shot, side] of [[a[i], 'before'], [b[i], 'after']])
          require('node:fs').writeFileSync(`${process.env.MW_SHOTS}/${shot[0].replace(/\W+/g, '-')}-${side}.png`, Buffer.from(shot[1], 'base64'));
    }
  } finally {
    await browser.close();
  }
  process.exit(failed ? 1 : 0);
})();

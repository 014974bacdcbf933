// The field's standard audits of the page: axe-core finds no violation with the window
// alone, with the menu open and with each box open, in both layouts; Lighthouse gives 100
// in accessibility and in best practices, for a desktop and for a phone. Nothing is
// fetched: the page is served from this machine to the browser of the suite.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const w = require('./browser.js');

let browser;
before(async () => {
  browser = await w.launch();
});
after(async () => browser && browser.close());

const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// axe-core's violations: rule, and the elements that break it.
async function violations(page) {
  // Put in through the driver, which the page's own rules for scripts do not bind.
  await page.evaluate(axeSource);
  const found = await page.evaluate(async () => {
    const result = await axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
  return found;
}

for (const viewport of [{ width: 1000, height: 700 }, { width: 390, height: 844, deviceScaleFactor: 2 }]) {
  test(`axe-core: no violation at ${viewport.width} x ${viewport.height}, menu and boxes open or not`, async () => {
    const page = await w.open(browser, { viewport });
    assert.deepEqual(await violations(page), [], 'the window');
    const [x, y] = await page.$eval('#pb1', (c) => {
      const r = c.getBoundingClientRect();
      return [r.left + r.width / 2, r.top + r.height / 2];
    });
    await page.mouse.click(x, y, { button: 'right' });
    await page.waitForFunction(() => !PM1.hidden);
    assert.deepEqual(await violations(page), [], 'the menu open');
    await page.keyboard.press('Escape');
    for (const k of 'rdruldr') await page.keyboard.press(w.keyOf[k]);
    await w.openBox(page);
    assert.deepEqual(await violations(page), [], 'the solved box open');
    await w.settleClosing(page);
    await page.$eval('#Edit1', (e) => (e.focus(), e.select()));
    await page.keyboard.type('abc');
    await page.keyboard.press('Enter');
    await w.openBox(page);
    assert.deepEqual(await violations(page), [], 'the error box open');
    await w.settleClosing(page);
    assert.deepEqual(await violations(page), [], 'the boxes closed');
    assert.deepEqual(page.faults, []);
    await page.close();
  });
}

// The page over HTTP on this machine's loopback, as a player's host would serve it.
function serve() {
  const server = http.createServer((req, res) => {
    if (req.url !== '/') {
      res.writeHead(404);
      return res.end();
    }
    res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    res.end(fs.readFileSync(w.pagePath));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

test('Lighthouse: 100 in accessibility and best practices, desktop and phone', { skip: w.firefox && 'Lighthouse drives Chromium only' }, async () => {
  const { default: lighthouse } = await import('lighthouse');
  const server = await serve();
  try {
    const port = Number(new URL(browser.wsEndpoint()).port);
    const url = `http://127.0.0.1:${server.address().port}/`;
    const scores = {};
    for (const formFactor of ['desktop', 'mobile']) {
      const screen = formFactor === 'desktop'
        ? { mobile: false, width: 1350, height: 940, deviceScaleFactor: 1, disabled: false }
        : { mobile: true, width: 412, height: 823, deviceScaleFactor: 1.75, disabled: false };
      const result = await lighthouse(url, {
        port, output: 'json', logLevel: 'error', onlyCategories: ['accessibility', 'best-practices'],
        formFactor, screenEmulation: screen, throttlingMethod: 'provided', disableStorageReset: true,
      });
      const { categories, audits } = result.lhr;
      const failed = Object.values(audits).filter((a) => a.score !== null && a.score < 1 &&
        a.scoreDisplayMode !== 'informative' && a.scoreDisplayMode !== 'manual').map((a) => a.id);
      scores[formFactor] = { accessibility: categories.accessibility.score * 100,
        'best-practices': categories['best-practices'].score * 100, failed };
    }
    console.log('Lighthouse:', JSON.stringify(scores));
    for (const formFactor of ['desktop', 'mobile'])
      assert.deepEqual(scores[formFactor], { accessibility: 100, 'best-practices': 100, failed: [] }, formFactor);
  } finally {
    server.close();
  }
});

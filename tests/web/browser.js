// Opens the page in Debian's Chromium or, with MW_BROWSER=firefox, in Debian's Firefox ESR
// over WebDriver BiDi, headless, through puppeteer-core, and watches it: every console
// error, page error and request beyond the page itself is recorded, and each test fails on
// any of them.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const pagePath = process.env.MW_WEB_PAGE || path.resolve(__dirname, '../../build-web/murmelwippe.html');
const pageUrl = 'file://' + pagePath;

const firefox = process.env.MW_BROWSER === 'firefox';

async function launch(options = {}) {
  if (firefox) {
    const browser = await puppeteer.launch({
      browser: 'firefox', protocol: 'webDriverBiDi', headless: true, protocolTimeout: 600000,
      executablePath: process.env.MW_FIREFOX || '/usr/bin/firefox-esr',
      // No update, telemetry or first-run page reaches for the network.
      extraPrefsFirefox: {
        'app.update.enabled': false, 'browser.shell.checkDefaultBrowser': false, ...options.prefs,
      },
    });
    return browser;
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'mw-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile,
    // A busy machine must not slow the page's timers down further.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    ...(options.args || []),
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.MW_CHROMIUM || '/usr/bin/chromium',
    headless: true, args, protocolTimeout: 600000,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A new page showing the game, with `faults` collecting what must not happen.
async function open(browser, options = {}) {
  const page = await browser.newPage();
  // Waits are safety stops only: a loaded machine may take long, but never fails a test.
  page.setDefaultTimeout(600000);
  const faults = [];
  page.on('console', (m) => {
    if (m.type() === 'error') faults.push('console: ' + m.text());
  });
  page.on('pageerror', (e) => faults.push('page error: ' + e.message));
  await page.setRequestInterception(true);
  page.on('request', (r) => {
    if (r.url() === pageUrl) return r.continue();
    faults.push('request: ' + r.url());
    r.abort();
  });
  await page.setViewport(options.viewport || { width: 1000, height: 700 });
  await page.goto(pageUrl);
  await page.waitForFunction(() => document.getElementById('fvier').ariaBusy === 'false');
  page.faults = faults;
  return page;
}

// Waits until the window is no longer busy: no handler runs and no input waits.
async function settle(page) {
  await page.evaluate(() => new Promise((r) => setTimeout(r, 0)));
  await page.waitForFunction(() => document.getElementById('fvier').ariaBusy === 'false', {
    polling: 5,
  });
}

// Waits until the window is idle, closing every box and menu on the way as a player would:
// Enter on a box, Escape on the menu. A page that hangs is left to the test's time limit.
async function settleClosing(page) {
  for (;;) {
    const s = await page.evaluate(() => ({
      box: document.getElementById('box').open, menu: !PM1.hidden, busy: fvier.ariaBusy === 'true',
    }));
    if (s.box) await page.keyboard.press('Enter');
    else if (s.menu) await page.keyboard.press('Escape');
    else if (!s.busy) return;
    await page.evaluate(() => new Promise((r) => setTimeout(r, 20)));
  }
}

module.exports = { launch, open, settle, settleClosing, pagePath, pageUrl, firefox };

// What the window shows.
function shown(page) {
  return page.evaluate(() => ({
    number: Edit1.value,
    count: L4.textContent,
    moves: L7.textContent,
    demo: d3.textContent,
    demoShown: !d3.hidden,
    description: pb1.getAttribute('aria-description'),
    focus: document.activeElement.id,
    boxOpen: document.getElementById('box').open,
  }));
}

// The open box, once one is open.
async function openBox(page) {
  await page.waitForFunction(() => document.getElementById('box').open);
  return page.evaluate(() => ({
    title: boxTitle.textContent,
    text: boxText.textContent,
    errorSign: !boxSign.hidden,
    modal: document.getElementById('box').matches(':modal'),
    role: document.getElementById('box').getAttribute('role'),
    focus: document.activeElement.id,
  }));
}

// Starts puzzle `n` by keys alone: Alt+S selects the number field, the number, Enter.
async function startPuzzle(page, n) {
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyS');
  await page.keyboard.up('Alt');
  await page.keyboard.type(String(n));
  await page.keyboard.press('Enter');
  await settle(page);
}

const keyOf = { u: 'ArrowUp', r: 'ArrowRight', d: 'ArrowDown', l: 'ArrowLeft', x: 'Enter' };

// The desktop handlers' answer (tests/web/reference.cpp).
function reference(...args) {
  const input = typeof args[args.length - 1] === 'object' ? args.pop().input : undefined;
  const { execFileSync } = require('node:child_process');
  const exe = process.env.MW_WEB_REFERENCE || path.resolve(__dirname, '../../build/tests/web/web_reference');
  return execFileSync(exe, args, { maxBuffer: 128 << 20, input });
}
function replay(n, keys) {
  const [number, moves, description, solved] = reference('replay', String(n), keys).toString().split('\n');
  return { number, moves, description, solved: Number(solved) };
}

// Text put into the focused field in one insertion, as a paste or an input method does.
// Firefox's BiDi driver sends one character at a time; the editing command inserts it all.
async function insertText(page, text) {
  if (firefox) await page.evaluate((t) => document.execCommand('insertText', false, t), text);
  else await page.keyboard.sendCharacter(text);
}

// A small deterministic generator, so that a failure repeats.
function random(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
}

module.exports = Object.assign(module.exports, { insertText, shown, openBox, startPuzzle, keyOf, reference, replay, random });

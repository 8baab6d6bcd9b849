// Shared by the browser tests and the web measurements: a local server for the checkout, headless
// Chromium with software WebGL, and page helpers that talk to the game through its exported functions.
'use strict';
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const checkout = path.resolve(__dirname, '..', '..');
// WEB_PAGE measures another copy of the build (say build/web-before/index.html) with the same helpers.
const pagePath = process.env.WEB_PAGE || 'build/web/index.html';

/// The Chromium to drive: $CHROMIUM, else the first of the usual names on PATH.
function findChromium() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  for (const name of ['chromium-headless-shell', 'chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch (error) {
      // Not this one; try the next name.
    }
  }
  throw new Error('no Chromium found: install chromium-headless-shell (scripts/setup.sh) or set CHROMIUM');
}

/// Serves the checkout (or another folder) on a loopback port (a free one unless given); resolves to
/// { origin, port, close }.
function startServer(port = 0, root = checkout) {
  return new Promise(function (resolve, reject) {
    // WEB_SERVER measures with another server script (say the one of an earlier version).
    const script = process.env.WEB_SERVER || path.join(checkout, 'scripts', 'serve.js');
    const server = spawn(process.execPath, [script, root, String(port)],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    server.stdout.setEncoding('utf8');
    server.stdout.once('data', function (line) {
      const origin = /http:\/\/127\.0\.0\.1:\d+/.exec(line);
      if (!origin) {
        reject(new Error('the server said: ' + line));
        return;
      }
      const stopped = new Promise(function (done) { server.once('exit', done); });
      resolve({ origin: origin[0], port: Number(origin[0].split(':')[2]),
                close: function () { server.kill(); return stopped; } });
    });
  });
}

/// Headless Chromium drawing WebGL 2 with SwiftShader, in a new empty profile. `unlimitedFrames` lets
/// frames run as fast as they are drawn instead of at the display rate (for measuring).
async function launchBrowser({ unlimitedFrames = false } = {}) {
  const executablePath = findChromium();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'harbour-chromium-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
                `--user-data-dir=${profile}`];
  if (unlimitedFrames) {
    args.push('--disable-gpu-vsync', '--disable-frame-rate-limit');
  }
  // Chromium refuses to start as root with its sandbox on; users never run it that way.
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
  }
  const browser = await puppeteer.launch({
    executablePath, args, headless: path.basename(executablePath).includes('headless-shell') ? 'shell' : true,
    protocolTimeout: 120000,
  });
  const close = browser.close.bind(browser);
  browser.close = async function () {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

/// A page of the given size whose console lines are collected in `page.lines`.
async function openPage(browser, width = 1280, height = 720) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true });
  page.lines = [];
  page.on('console', function (message) { page.lines.push(message.text()); });
  page.on('pageerror', function (error) { page.lines.push('page error: ' + error.message); });
  return page;
}

/// What a phone browser reports: an Android user agent, touch, and three device pixels per CSS pixel.
const phoneAgent = 'Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) ' +
                   'Chrome/120.0.0.0 Mobile Safari/537.36';

/// A page emulating a phone held sideways (844 x 390 CSS px unless given), console lines in `page.lines`,
/// a CDP session in `page.cdp`; `context` is a browser context (the browser's default one if omitted).
async function openPhone(browser, { width = 844, height = 390, context = browser } = {}) {
  const page = await context.newPage();
  await page.setUserAgent(phoneAgent);
  await page.setViewport({ width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  page.lines = [];
  page.on('console', function (message) { page.lines.push(message.text()); });
  page.on('pageerror', function (error) { page.lines.push('page error: ' + error.message); });
  page.cdp = await page.createCDPSession();
  return page;
}

/// The centre of an active UI element in CSS pixels, where touches are sent (the game counts canvas
/// pixels, the device pixel ratio times as many).
async function cssCentre(page, name) {
  const centre = await elementCentre(page, name);
  const ratio = await page.evaluate('document.getElementById("canvas").width / document.getElementById("canvas").clientWidth');
  return { x: centre.x / ratio, y: centre.y / ratio };
}

/// Waits for the start screen (its Play button on screen) and returns its time since navigation in ms.
async function waitForStartScreen(page, timeout = 60000) {
  const found = await page.waitForFunction(function () {
    return window.Module && Module.firstFrameMs !== undefined &&
           Module.ccall('web_read_value', 'string', ['string'], ['Play.active']) === 'true' && performance.now();
  }, { timeout, polling: 20 });
  return found.jsonValue();
}

/// A registered value as the scenario runner prints it; "" for an unknown name.
function readValue(page, name) {
  return page.evaluate(function (n) { return Module.ccall('web_read_value', 'string', ['string'], [n]); }, name);
}

/// Numbers in a printed value: "(1, 2.5, -3)" gives [1, 2.5, -3].
function numbers(text) {
  return (text.match(/-?\d+(\.\d+)?(e-?\d+)?/g) || []).map(Number);
}

/// The centre of an active UI element in page pixels (the canvas fills the page at ratio 1).
async function elementCentre(page, name) {
  const text = await page.evaluate(function (n) {
    return Module.ccall('web_element_centre', 'string', ['string'], [n]);
  }, name);
  if (!text) {
    throw new Error(`no active UI element named ${name}`);
  }
  const [x, y] = numbers(text);
  return { x, y };
}

module.exports = { checkout, pagePath, launchBrowser, openPage, openPhone, phoneAgent, startServer,
                   waitForStartScreen, readValue, numbers, elementCentre, cssCentre };

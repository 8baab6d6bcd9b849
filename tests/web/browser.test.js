// The web build in a real browser: start screen, touch play, saved progress across a reload, and a
// scenario file giving the same result as on the desktop.
'use strict';
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, it } = require('node:test');
const h = require('./harness');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/// Sends the set of fingers now on the screen (CDP works out which went down, moved or lifted).
async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p, id) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

/// How varied a screenshot is: the number of distinct colours among its pixels (coarsely binned).
async function distinctColours(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async function (data) {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4) {
      seen.add((pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | (pixels[i + 2] >> 4));
    }
    return seen.size;
  }, png);
}

async function waitForScenarioExit(page, timeout = 120000) {
  const started = Date.now();
  for (;;) {
    const line = page.lines.find((l) => /^scenario exit \d+$/.test(l));
    if (line) {
      return Number(line.split(' ')[2]);
    }
    if (Date.now() - started > timeout) {
      throw new Error('no "scenario exit" line; the console said:\n' + page.lines.join('\n'));
    }
    await sleep(100);
  }
}

let server;
let browser;

before(async function () {
  assert.ok(fs.existsSync(path.join(h.checkout, h.pagePath)), 'build the web version first: scripts/web.sh --build-only');
  server = await h.startServer();
  browser = await h.launchBrowser();
});

after(async function () {
  if (browser) {
    await browser.close();
  }
  if (server) {
    await server.close();
  }
});

describe('the game in a phone browser', function () {
  let page;
  let cdp;

  it('shows the start screen, drawn with WebGL, within five seconds of navigation', async function () {
    page = await h.openPage(browser);
    cdp = await page.createCDPSession();
    await page.goto(`${server.origin}/${h.pagePath}`);
    const startMs = await h.waitForStartScreen(page);
    console.log(`start screen ${Math.round(startMs)} ms after navigation`);
    assert.ok(startMs < 5000, `start screen after ${startMs} ms`);
    assert.equal(await h.readValue(page, 'Play.text'), '"PLAY"');
    // The city is built while the loading screen is up; no frame may keep the page waiting for long.
    const longestFrame = await page.evaluate('Module.longestFrameMs');
    console.log(`longest wait between frames while loading: ${Math.round(longestFrame)} ms`);
    assert.ok(longestFrame < 1000, `a frame took ${longestFrame} ms`);
    await sleep(500);
    // A blank or single-colour canvas has a handful of colours; the city behind the menu has hundreds.
    const colours = await distinctColours(page);
    assert.ok(colours > 100, `only ${colours} colours on the start screen`);
    assert.ok(!page.lines.some((l) => /page error|WebGL.*(error|lost)/i.test(l)), page.lines.join('\n'));
  });

  it('plays with fingers: a tap on Play, then one finger on the stick while another turns the camera', async function () {
    const play = await h.elementCentre(page, 'Play');
    await touch(cdp, 'touchStart', [play]);
    await sleep(100);
    await touch(cdp, 'touchEnd', []);
    await page.waitForFunction(function () {
      return Module.ccall('web_element_centre', 'string', ['string'], ['StickControls']) !== '';
    }, { timeout: 20000 });
    await sleep(500);

    const startPosition = h.numbers(await h.readValue(page, 'Player.position'));
    const startYaw = h.numbers(await h.readValue(page, 'Main Camera.euler'))[1];
    const stick = await h.elementCentre(page, 'StickControls');
    const look = { x: 1000, y: 300 };
    await touch(cdp, 'touchStart', [stick]);
    await touch(cdp, 'touchMove', [{ x: stick.x, y: stick.y - 80 }]);
    await touch(cdp, 'touchStart', [{ x: stick.x, y: stick.y - 80 }, look]);
    for (let step = 1; step <= 30; ++step) {
      await touch(cdp, 'touchMove', [{ x: stick.x, y: stick.y - 80 }, { x: look.x + 6 * step, y: look.y }]);
      await sleep(50);
    }
    await sleep(500);
    await touch(cdp, 'touchEnd', []);

    const endPosition = h.numbers(await h.readValue(page, 'Player.position'));
    const endYaw = h.numbers(await h.readValue(page, 'Main Camera.euler'))[1];
    const walked = Math.hypot(endPosition[0] - startPosition[0], endPosition[2] - startPosition[2]);
    const turned = Math.abs(((endYaw - startYaw + 540) % 360) - 180);
    console.log(`walked ${walked.toFixed(2)} m (from ${startPosition} to ${endPosition}), camera turned ${turned.toFixed(1)} degrees`);
    assert.ok(walked > 1, `the player moved ${walked} m`);
    assert.ok(turned > 5, `the camera turned ${turned} degrees`);
    const colours = await distinctColours(page);
    assert.ok(colours > 100, `only ${colours} colours in the city view`);
  });

  it('keeps the controls clear of the edges a notch and a home bar cover', async function () {
    const rect = async () => h.numbers(await h.readValue(page, 'StickControls.screenRect'));
    const [plainLeft] = await rect();
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { left: 120, bottom: 30 } });
    await sleep(300);
    assert.equal(await h.readValue(page, 'Screen.safeInsets'), '(120, 0, 0, 30)');
    const [left, top, width, height] = await rect();
    assert.ok(left >= 120 && left > plainLeft, `the stick starts ${left} px from the left`);
    assert.ok(top + height <= 720 - 30 && width > 0, `the stick ends ${top + height} px from the top`);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
    await sleep(300);
    assert.equal(await h.readValue(page, 'Screen.safeInsets'), '(0, 0, 0, 0)');
    assert.equal((await rect())[0], plainLeft);
  });

  it('keeps a stored value when the tab is reloaded', async function () {
    const token = 1000 + Math.floor(Math.random() * 100000);
    assert.equal(await page.evaluate(function (value) {
      return Module.ccall('web_write_number', 'number', ['string', 'number'], ['int:BrowserReloadCheck', value]);
    }, token), 1);
    await page.waitForFunction('!Module.savedFilesSyncing', { timeout: 10000 });
    await page.reload();
    await h.waitForStartScreen(page);
    assert.equal(await h.readValue(page, 'int:BrowserReloadCheck'), String(token));
  });

  it('starts with the server gone, from what its service worker kept of the first visit', async function () {
    await page.waitForFunction('navigator.serviceWorker.controller !== null', { timeout: 20000 });
    const port = server.port;
    await server.close();
    try {
      await page.reload();
      await h.waitForStartScreen(page);
      assert.equal(await h.readValue(page, 'Play.text'), '"PLAY"');
    } finally {
      server = await h.startServer(port);
    }
    await page.close();
  });
});

describe('scenario files in the browser', function () {
  const scenario = 'tests/scenarios/city-starts.scn';

  it(`${scenario} ends as it does on the desktop`, async function () {
    const native = process.env.GAME_NATIVE || path.join(h.checkout, 'build', 'release', 'game');
    assert.ok(fs.existsSync(native), `the desktop game is needed for comparison (${native})`);
    const desktop = spawnSync(native, ['--headless', '--script', path.join(h.checkout, scenario)], {
      env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', ALSOFT_DRIVERS: 'null' }, encoding: 'utf8',
    });
    const page = await h.openPage(browser);
    await page.goto(`${server.origin}/${h.pagePath}?script=../../${scenario}`);
    const code = await waitForScenarioExit(page);
    assert.equal(code, desktop.status, page.lines.join('\n'));
    await page.close();
  });

  it('reports a failed expectation with exit 1 and its line', async function () {
    const page = await h.openPage(browser);
    await page.goto(`${server.origin}/${h.pagePath}?script=../../tests/web/failing.scn`);
    assert.equal(await waitForScenarioExit(page), 1);
    assert.ok(page.lines.some((l) => l.includes('failing.scn:4')), page.lines.join('\n'));
    await page.close();
  });
});

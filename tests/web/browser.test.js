// The web build in a real browser: start screen, touch play, saved progress across a reload, and a
// scenario file giving the same result as on the desktop.
'use strict';
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { after, afterEach, before, describe, it } = require('node:test');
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

/// A finger tapping at a CSS-pixel point.
async function tapAt(cdp, point) {
  await touch(cdp, 'touchStart', [point]);
  await sleep(60);
  await touch(cdp, 'touchEnd', []);
}

async function tapElement(page, name) {
  await tapAt(page.cdp, await h.cssCentre(page, name));
}

function writeNumber(page, name, value) {
  return page.evaluate(function (n, v) {
    return Module.ccall('web_write_number', 'number', ['string', 'number'], [n, v]);
  }, name, value);
}

function writeValue(page, name, text) {
  return page.evaluate(function (n, t) {
    return Module.ccall('web_write_value', 'number', ['string', 'string'], [n, t]);
  }, name, text);
}

/// Resolves once the HUD of play (the stick) is up, after Play.
function playControlsShown(page) {
  return page.waitForFunction(function () {
    return Module.ccall('web_element_centre', 'string', ['string'], ['StickControls']) !== '';
  }, { timeout: 20000 });
}

/// A phone's page in `context` at `url` (the game by default), once its start screen shows.
async function startedPhone(context, url = `${server.origin}/${h.pagePath}`) {
  const page = await h.openPhone(browser, { context });
  await page.goto(url);
  await h.waitForStartScreen(page);
  return page;
}

/// Resolves once every store write so far is in IndexedDB.
function saved(page) {
  return page.evaluate(function () { return new Promise(function (done) { Module.whenSaved(done); }); });
}

/// Plays the browser hiding or showing the page (another tab, the phone locked) as far as the page sees it.
function setVisibility(page, state) {
  return page.evaluate(function (s) {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: function () { return s; } });
    Object.defineProperty(document, 'hidden', { configurable: true, get: function () { return s === 'hidden'; } });
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
}

async function waitForValue(page, name, expected, timeout = 20000) {
  await page.waitForFunction(function (n, e) {
    return Module.ccall('web_read_value', 'string', ['string'], [n]) === e;
  }, { timeout, polling: 50 }, name, expected);
}

/// The phone's rule for sound, stood in: an AudioContext starts suspended, and resume() does nothing except
/// while a touchend is being handled. Counts the refusals in window.refusedResumes.
function phoneSoundRule() {
  const Native = window.AudioContext;
  let inTouchEnd = false;
  window.refusedResumes = 0;
  window.addEventListener('touchend', function () {
    inTouchEnd = true;
    setTimeout(function () { inTouchEnd = false; }, 0);
  }, true);
  const resume = Native.prototype.resume;
  Native.prototype.resume = function () {
    if (!inTouchEnd) {
      // As a phone's browser does, the refused start just never happens.
      window.refusedResumes += 1;
      return new Promise(function () {});
    }
    return resume.call(this);
  };
  const Suspended = function (options) {
    const context = options === undefined ? new Native() : new Native(options);
    context.suspend();
    return context;
  };
  Suspended.prototype = Native.prototype;
  window.AudioContext = Suspended;
}

/// Closes every page a test left open (a failed one stops before its own close): an open page of the game
/// holds the saved files, and the next page would wait behind "open in another tab".
async function closeLeftPages() {
  for (const page of await browser.pages()) {
    if (page.url() !== 'about:blank') {
      await page.close();
    }
  }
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
    await playControlsShown(page);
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

describe('the game on a phone', function () {
  let page;
  after(closeLeftPages);

  it('starts its sound on the first tap, though the phone lets sound start only inside a touchend', async function () {
    page = await h.openPhone(browser);
    await page.evaluateOnNewDocument(phoneSoundRule);
    await page.goto(`${server.origin}/${h.pagePath}`);
    await h.waitForStartScreen(page);
    const before = await page.evaluate('(Module.audioContexts || []).map((c) => c.state)');
    assert.ok(before.length > 0 && before.every((state) => state === 'suspended'), `sound before a tap: ${before}`);
    await tapElement(page, 'Play');
    await page.waitForFunction('Module.audioContexts.every((c) => c.state === "running")', { timeout: 5000 })
      .catch(async function () {
        throw new Error(`sound after the first tap: ${await page.evaluate('Module.audioContexts.map((c) => c.state)')}`);
      });
    await playControlsShown(page);
  });

  it('draws its HUD at the full pixel ratio, sizes its 3D view by frame times, and feels the same on every level', async function () {
    const canvas = await page.evaluate('[Module.canvas.width, Module.canvas.height]');
    assert.deepEqual(canvas, [844 * 3, 390 * 3]);
    const scale = Number(await h.readValue(page, 'Render.viewScale'));
    assert.ok(scale >= 0.25 - 1e-6 && scale <= 1, `3D view at ${scale} of the screen`);
    // A 20 CSS px push on the stick and a 20 CSS px drag: the same input on Low, Medium and High.
    const stick = await h.cssCentre(page, 'StickControls');
    const look = { x: 560, y: 150 };
    const feel = [];
    for (const level of [0, 1, 2]) {
      assert.equal(await writeNumber(page, 'Quality.level', level), 1);
      await sleep(300);
      await touch(page.cdp, 'touchStart', [stick]);
      await touch(page.cdp, 'touchMove', [{ x: stick.x, y: stick.y - 20 }]);
      await sleep(300);
      const input = h.numbers(await h.readValue(page, 'ControlScript.Input'));
      await touch(page.cdp, 'touchEnd', []);
      await sleep(200);
      const yaw = h.numbers(await h.readValue(page, 'Main Camera.euler'))[1];
      await touch(page.cdp, 'touchStart', [look]);
      for (let step = 1; step <= 10; ++step) {
        await touch(page.cdp, 'touchMove', [{ x: look.x + 2 * step, y: look.y }]);
        await sleep(30);
      }
      await sleep(200);
      await touch(page.cdp, 'touchEnd', []);
      await sleep(300);
      const turned = Math.abs(((h.numbers(await h.readValue(page, 'Main Camera.euler'))[1] - yaw + 540) % 360) - 180);
      feel.push({ level, stick: Math.hypot(input[0], input[1]), turned });
    }
    console.log('stick and camera per level: ' + JSON.stringify(feel));
    for (const { level, stick: push } of feel) {
      assert.ok(Math.abs(push - 0.4) < 0.03, `a 20 CSS px push gives ${push} on level ${level}`);
    }
    const turns = feel.map((f) => f.turned);
    assert.ok(Math.max(...turns) - Math.min(...turns) < 0.25 * Math.max(...turns) && Math.min(...turns) > 1,
              `a 20 CSS px drag turns ${turns} degrees`);
  });

  it('pauses while hidden: held controls let go, saved, no frames and no sound, the pause menu on return', async function () {
    const stick = await h.cssCentre(page, 'StickControls');
    await touch(page.cdp, 'touchStart', [stick]);
    await touch(page.cdp, 'touchMove', [{ x: stick.x, y: stick.y - 40 }]);
    await sleep(400);
    assert.ok(h.numbers(await h.readValue(page, 'ControlScript.Input'))[1] > 0.5, 'the stick is held forward');
    const token = 1000 + Math.floor(Math.random() * 100000);
    assert.equal(await writeNumber(page, 'int:HiddenPageCheck', token), 1);
    await setVisibility(page, 'hidden');
    const frames = await page.evaluate('Module.framesDrawn');
    const position = await h.readValue(page, 'Player.position');
    await sleep(1500);
    assert.equal(await page.evaluate('Module.framesDrawn'), frames, 'frames were drawn while hidden');
    assert.equal(await h.readValue(page, 'Player.position'), position, 'the player moved while hidden');
    assert.deepEqual(await page.evaluate('Module.audioContexts.map((c) => c.state)'),
                     (await page.evaluate('Module.audioContexts.length')) === 0 ? [] :
                       Array(await page.evaluate('Module.audioContexts.length')).fill('suspended'));
    assert.equal(await page.evaluate('Module.savedFilesSyncing'), false, 'the store was not flushed');
    await setVisibility(page, 'visible');
    await waitForValue(page, 'GUIControls.GamePaused', 'true', 5000);
    // The finger is still on the glass, but the game let go of it when the page was hidden.
    assert.deepEqual(h.numbers(await h.readValue(page, 'ControlScript.Input')), [0, 0, 0]);
    await touch(page.cdp, 'touchEnd', []);
    await tapElement(page, 'PauseResume');
    await waitForValue(page, 'GUIControls.GamePaused', 'false', 5000);
    // Sound may start again only at a tap (the rule above): the one on Resume did it.
    await page.waitForFunction('Module.audioContexts.every((c) => c.state === "running")', { timeout: 5000 });
    const still = await h.readValue(page, 'Player.position');
    await sleep(800);
    const drift = h.numbers(await h.readValue(page, 'Player.position'));
    const from = h.numbers(still);
    assert.ok(Math.hypot(drift[0] - from[0], drift[2] - from[2]) < 0.2, 'the player walks on with no finger on the stick');
  });

  it('loses its WebGL context mid-drive, says so and pauses, and plays on with every picture back once restored', async function () {
    assert.equal(await writeValue(page, 'Player.position', '(12.5, 0.2, 53.3)'), 1);
    await sleep(800);
    await tapElement(page, 'SwitchCarNewX');
    await waitForValue(page, 'GUIControls.VehicleControlling', 'true');
    await sleep(800);
    const gas = await h.cssCentre(page, 'GasPedal');
    await touch(page.cdp, 'touchStart', [gas]);
    await sleep(1500);
    await page.evaluate(function () {
      window.loseContext = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    await page.waitForFunction('Module.graphicsLost === true', { timeout: 5000 });
    await waitForValue(page, 'GUIControls.GamePaused', 'true', 5000);
    assert.match(await page.evaluate('document.getElementById("notice").innerText'), /picture was lost/);
    await touch(page.cdp, 'touchEnd', []);
    await sleep(500);
    await page.evaluate('window.loseContext.restoreContext()');
    await page.waitForFunction('Module.graphicsLost === false', { timeout: 10000 });
    const frames = await page.evaluate('Module.framesDrawn');
    await page.waitForFunction((f) => Module.framesDrawn > f + 5, { timeout: 10000 }, frames);
    assert.equal(await page.evaluate('getComputedStyle(document.getElementById("notice")).display'), 'none');
    await tapElement(page, 'PauseResume');
    await waitForValue(page, 'GUIControls.GamePaused', 'false', 5000);
    const start = h.numbers(await h.readValue(page, 'Player.position'));
    await touch(page.cdp, 'touchStart', [await h.cssCentre(page, 'GasPedal')]);
    await sleep(2000);
    await touch(page.cdp, 'touchEnd', []);
    const end = h.numbers(await h.readValue(page, 'Player.position'));
    const driven = Math.hypot(end[0] - start[0], end[2] - start[2]);
    assert.ok(driven > 2, `the car went ${driven} m after the context came back`);
    const colours = await distinctColours(page);
    assert.ok(colours > 100, `only ${colours} colours after the context came back`);
    assert.ok(!page.lines.some((l) => /page error/i.test(l)), page.lines.join('\n'));
    await page.close();
  });
});

describe('the phone held and tapped', function () {
  afterEach(closeLeftPages);

  const sizes = [[844, 390], [740, 360], [667, 375], [568, 320]];
  const onFoot = ['JumpButtonNewX', 'AimButton', 'CrouchButton', 'PauseButtonNewX', 'ChangeCamNewX'];
  const driving = ['SteerLeft', 'SteerRight', 'GasPedal', 'BrakePedal', 'Handbrake', 'SwitchCarNewX'];

  /// The sides of an element in CSS px.
  async function cssSize(page, name) {
    const [, , width, height] = h.numbers(await h.readValue(page, `${name}.screenRect`));
    return Math.min(width, height) / 3;
  }

  it('keeps every touch control at least 44 CSS px on foot and at the wheel, on phones from 844 to 568 px wide', async function () {
    const page = await h.openPhone(browser);
    await page.goto(`${server.origin}/${h.pagePath}`);
    await h.waitForStartScreen(page);
    await tapElement(page, 'Play');
    await playControlsShown(page);
    const small = [];
    const measure = async function (names, where) {
      for (const [width, height] of sizes) {
        await page.setViewport({ width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
        await sleep(400);
        for (const name of names) {
          const side = await cssSize(page, name);
          if (!(side >= 44)) {
            small.push(`${name} ${where} at ${width}x${height}: ${side.toFixed(1)} CSS px`);
          }
        }
      }
      await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
      await sleep(400);
    };
    await measure(onFoot, 'on foot');
    assert.equal(await writeValue(page, 'Player.position', '(12.5, 0.2, 53.3)'), 1);
    await sleep(800);
    await tapElement(page, 'SwitchCarNewX');
    await waitForValue(page, 'GUIControls.VehicleControlling', 'true');
    await measure(driving, 'driving');
    assert.deepEqual(small, []);
    await page.close();
  });

  it('held upright, shows the "turn your phone" screen and waits paused; turned back, the pause menu', async function () {
    const page = await h.openPhone(browser);
    await page.goto(`${server.origin}/${h.pagePath}`);
    await h.waitForStartScreen(page);
    await tapElement(page, 'Play');
    await playControlsShown(page);
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await sleep(500);
    assert.equal(await page.evaluate('getComputedStyle(document.getElementById("turn")).display'), 'flex');
    assert.match(await page.evaluate('document.getElementById("turn").innerText'), /Turn your phone sideways/);
    const frames = await page.evaluate('Module.framesDrawn');
    await sleep(1000);
    assert.equal(await page.evaluate('Module.framesDrawn'), frames, 'the game ran behind the turn screen');
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await waitForValue(page, 'GUIControls.GamePaused', 'true', 5000);
    assert.equal(await page.evaluate('getComputedStyle(document.getElementById("turn")).display'), 'none');
    await page.close();
  });

  it('asks for full screen and the landscape lock on the next tap whenever the page is not in full screen', async function () {
    const page = await h.openPhone(browser);
    // A real phone's browser: not automated, and full screen granted on a tap (counted here).
    await page.evaluateOnNewDocument(function () {
      Object.defineProperty(navigator, 'webdriver', { get: function () { return false; } });
      window.asked = { fullScreen: 0, lock: 0 };
      let full = null;
      Object.defineProperty(document, 'fullscreenElement', { configurable: true, get: function () { return full; } });
      Element.prototype.requestFullscreen = function () {
        window.asked.fullScreen += 1;
        full = this;
        return Promise.resolve();
      };
      window.leaveFullScreen = function () {
        full = null;
        document.dispatchEvent(new Event('fullscreenchange'));
      };
      if (screen.orientation) {
        screen.orientation.lock = function () {
          window.asked.lock += 1;
          return Promise.resolve();
        };
      }
    });
    await page.goto(`${server.origin}/${h.pagePath}`);
    await h.waitForStartScreen(page);
    const empty = { x: 420, y: 60 };
    await tapAt(page.cdp, empty);
    await sleep(200);
    assert.deepEqual(await page.evaluate('window.asked'), { fullScreen: 1, lock: 1 });
    await tapAt(page.cdp, empty);
    await sleep(200);
    assert.deepEqual(await page.evaluate('window.asked'), { fullScreen: 1, lock: 1 }, 'asked again while in full screen');
    await page.evaluate('window.leaveFullScreen()');
    await tapAt(page.cdp, empty);
    await sleep(200);
    assert.deepEqual(await page.evaluate('window.asked'), { fullScreen: 2, lock: 2 });
    await page.close();
  });
});

describe('saved progress in more than one tab', function () {
  afterEach(closeLeftPages);

  it('lets one tab write: a second one offers to take over, and gets every key the first one saved', async function () {
    const context = await browser.createBrowserContext();
    const url = `${server.origin}/${h.pagePath}`;
    const first = await h.openPhone(browser, { context });
    await first.evaluateOnNewDocument(function () {
      window.persistAsked = 0;
      const persist = navigator.storage.persist.bind(navigator.storage);
      navigator.storage.persist = function () {
        window.persistAsked += 1;
        return persist();
      };
    });
    await first.goto(url);
    await h.waitForStartScreen(first);
    assert.equal(await first.evaluate('window.persistAsked'), 1, 'persistent storage was not asked for');
    const second = await h.openPhone(browser, { context });
    await second.goto(url);
    await second.waitForFunction('getComputedStyle(document.getElementById("notice")).display === "flex"',
                                 { timeout: 20000 });
    assert.match(await second.evaluate('document.getElementById("notice-text").innerText'), /open in another tab/);
    assert.equal(await second.evaluate('Module.calledRun === true'), false, 'the second tab started its game');
    // The first tab saves while the second waits; the second takes over and loads what the first saved.
    assert.equal(await writeNumber(first, 'int:FirstTabKey', 111), 1);
    await saved(first);
    await second.click('#notice-button');
    await h.waitForStartScreen(second);
    assert.equal(await h.readValue(second, 'int:FirstTabKey'), '111');
    await first.waitForFunction('document.getElementById("notice-text").innerText.includes("now open in another tab")',
                                { timeout: 10000 });
    // The first tab no longer writes: what it does now cannot undo the second tab's saves.
    assert.equal(await writeNumber(second, 'int:SecondTabKey', 222), 1);
    await saved(second);
    await writeNumber(first, 'int:FirstTabKey', 999);
    await sleep(500);
    await second.close();
    const third = await startedPhone(context, url);
    assert.equal(await h.readValue(third, 'int:FirstTabKey'), '111');
    assert.equal(await h.readValue(third, 'int:SecondTabKey'), '222');
    await context.close();
  });

  it('has a save on disk once it is called saved: a reload at once keeps it, every time', async function () {
    const context = await browser.createBrowserContext();
    const page = await startedPhone(context);
    for (let attempt = 1; attempt <= 4; ++attempt) {
      const token = attempt * 1000 + Math.floor(Math.random() * 1000);
      assert.equal(await writeNumber(page, 'int:ReloadAtOnce', token), 1);
      await saved(page);
      await page.reload();
      await h.waitForStartScreen(page);
      assert.equal(await h.readValue(page, 'int:ReloadAtOnce'), String(token), `attempt ${attempt}`);
    }
    await context.close();
  });

  it('says "Game Saved" only once the browser has the save on disk, and says so when it could not', async function () {
    const context = await browser.createBrowserContext();
    const page = await startedPhone(context);
    // A player who owns the building by the start and has read the mission text.
    assert.equal(await writeNumber(page, 'int:OwnHouse2', 1), 1);
    assert.equal(await writeNumber(page, 'int:ShownMissionsTextInt', 1), 1);
    await saved(page);
    await page.reload();
    await h.waitForStartScreen(page);
    await tapElement(page, 'Play');
    await playControlsShown(page);
    // The browser's copy to its storage is held until the test lets it go, or refused.
    await page.evaluate(function () {
      const native = Module.FS.syncfs;
      window.syncMode = 'hold';
      window.heldSyncs = [];
      Module.FS.syncfs = function (populate, callback) {
        if (populate || window.syncMode === 'pass') {
          return native.call(Module.FS, populate, callback);
        }
        if (window.syncMode === 'fail') {
          return setTimeout(function () { callback(new Error('QuotaExceededError')); }, 0);
        }
        window.heldSyncs.push(function () { native.call(Module.FS, populate, callback); });
      };
      window.releaseSyncs = function () {
        window.syncMode = 'pass';
        window.heldSyncs.splice(0).forEach(function (copy) { copy(); });
      };
    });
    const cases = [
      { mode: 'hold', shown: '"Game Saved"' },
      { mode: 'fail', shown: '"Could not save: the browser did not store it (its storage may be full or blocked)"' },
    ];
    for (const c of cases) {
      await page.evaluate(function (mode) { window.syncMode = mode; }, c.mode);
      assert.equal(await writeValue(page, 'Player.position', '(100, 0.2, 62.5)'), 1);
      await waitForValue(page, 'SaveGame.visible', 'true');
      await tapElement(page, 'SaveGameYes');
      if (c.mode === 'hold') {
        await waitForValue(page, 'MessageText.text', '"Saving..."');
        await sleep(1000);
        assert.equal(await h.readValue(page, 'MessageText.text'), '"Saving..."', 'called saved before it was on disk');
        assert.equal(await h.readValue(page, 'MessageText.visible'), 'true');
        await page.evaluate('window.releaseSyncs()');
      }
      await waitForValue(page, 'MessageText.text', c.shown, 10000);
      assert.equal(await h.readValue(page, 'MessageText.visible'), 'true', c.mode);
      // Out of the building again, so that walking back in offers the next save.
      assert.equal(await writeValue(page, 'Player.position', '(100, 0.2, 50)'), 1);
      await sleep(500);
    }
    await context.close();
  });
});

describe('hosting', function () {
  afterEach(closeLeftPages);

  /// One GET with the given request headers; resolves to { status, headers, bytes }.
  function get(url, headers = {}) {
    return new Promise(function (resolve, reject) {
      http.get(url, { headers }, function (response) {
        let bytes = 0;
        response.on('data', function (chunk) { bytes += chunk.length; });
        response.on('end', function () { resolve({ status: response.statusCode, headers: response.headers, bytes }); });
      }).on('error', reject);
    });
  }

  it('sends content-named files compressed and kept for good, the page compressed and checked each visit', async function () {
    const page = fs.readFileSync(path.join(h.checkout, h.pagePath), 'utf8');
    const script = /src="(index\.[0-9a-f]{12}\.js)"/.exec(page);
    assert.ok(script, 'the page loads a content-named program');
    const folder = path.dirname(h.pagePath);
    const wasm = fs.readdirSync(path.join(h.checkout, folder)).find((name) => /^index\.[0-9a-f]{12}\.wasm$/.test(name));
    assert.ok(wasm, 'a content-named wasm file');
    const rows = [
      // file, accepted encodings, expected encoding, expected caching
      [wasm, 'gzip, deflate, br', 'br', /immutable/],
      [wasm, 'gzip', 'gzip', /immutable/],
      [wasm, '', undefined, /immutable/],
      [script[1], 'br', 'br', /immutable/],
      ['index.html', 'br, gzip', 'br', /no-cache/],
      ['sw.js', 'gzip', 'gzip', /no-cache/],
    ];
    for (const [file, accept, encoding, caching] of rows) {
      const answer = await get(`${server.origin}/${folder}/${file}`, { 'Accept-Encoding': accept });
      assert.equal(answer.status, 200, file);
      assert.equal(answer.headers['content-encoding'], encoding, `${file} for "${accept}"`);
      assert.match(answer.headers['cache-control'], caching, file);
      assert.equal(answer.headers.vary, 'Accept-Encoding');
      const original = fs.statSync(path.join(h.checkout, folder, file)).size;
      assert.ok(encoding ? answer.bytes < original : answer.bytes === original, `${file}: ${answer.bytes} of ${original} bytes`);
    }
    const first = await get(`${server.origin}/${h.pagePath}`, { 'Accept-Encoding': 'br' });
    assert.ok(first.headers.etag, 'the page has a validator');
    const again = await get(`${server.origin}/${h.pagePath}`, { 'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag });
    assert.equal(again.status, 304);
  });

  it('starts a second visit from its cache, and offers a new version once it is installed', async function () {
    // A copy of the build, so that a new version can be put in its place.
    const root = fs.mkdtempSync(path.join(os.tmpdir(), 'harbour-web-'));
    fs.cpSync(path.join(h.checkout, path.dirname(h.pagePath)), path.join(root, 'game'), { recursive: true });
    const copy = await h.startServer(0, root);
    const context = await browser.createBrowserContext();
    try {
      const page = await startedPhone(context, `${copy.origin}/game/index.html`);
      await page.waitForFunction('navigator.serviceWorker.controller !== null', { timeout: 20000 });
      const fromNetwork = [];
      await page.cdp.send('Network.enable');
      page.cdp.on('Network.responseReceived', function (event) {
        if (!event.response.fromServiceWorker && /index\./.test(event.response.url)) {
          fromNetwork.push(event.response.url);
        }
      });
      await page.reload();
      await h.waitForStartScreen(page);
      assert.deepEqual(fromNetwork, [], 'the second visit went to the network');
      // A new version: the worker changes, the page offers it, and an update brings the page under it.
      const worker = path.join(root, 'game', 'sw.js');
      fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const VERSION = '[^']*'/, "const VERSION = 'next'"));
      for (const suffix of ['.br', '.gz']) {
        fs.rmSync(worker + suffix, { force: true });
      }
      await page.evaluate('navigator.serviceWorker.getRegistration().then((r) => r.update())');
      await page.waitForFunction('getComputedStyle(document.getElementById("update")).display === "flex"',
                                 { timeout: 20000 });
      assert.match(await page.evaluate('document.getElementById("update").innerText'), /new version/);
      await Promise.all([page.waitForNavigation({ timeout: 20000 }), page.click('#update-button')]);
      await h.waitForStartScreen(page);
      assert.deepEqual(await page.evaluate('caches.keys()'), ['harbour-city-next']);
    } finally {
      await context.close();
      await copy.close();
      fs.rmSync(root, { recursive: true, force: true });
    }
  });
});

describe('scenario files in the browser', function () {
  afterEach(closeLeftPages);

  const scenario = 'tests/scenarios/city-starts.scn';

  it(`${scenario} ends as it does on the desktop`, async function () {
    const native = process.env.GAME_NATIVE || path.join(h.checkout, 'build', 'release', 'game');
    assert.ok(fs.existsSync(native), `the desktop game is needed for comparison (${native})`);
    const desktop = spawnSync(native, ['--headless', '--script', path.join(h.checkout, scenario)], {
      env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', ALSOFT_DRIVERS: 'null' }, encoding: 'utf8',
    });
    const page = await h.openPage(browser);
    await page.goto(`${server.origin}/${h.pagePath}?dev=1&script=../../${scenario}`);
    const code = await waitForScenarioExit(page);
    assert.equal(code, desktop.status, page.lines.join('\n'));
    await page.close();
  });

  it('reports a failed expectation with exit 1 and its line', async function () {
    const page = await h.openPage(browser);
    await page.goto(`${server.origin}/${h.pagePath}?dev=1&script=../../tests/web/failing.scn`);
    assert.equal(await waitForScenarioExit(page), 1);
    assert.ok(page.lines.some((l) => l.includes('failing.scn:4')), page.lines.join('\n'));
    await page.close();
  });
  it('runs only for a developer, only from this site, and never on the player\'s saved progress', async function () {
    const context = await browser.createBrowserContext();
    const player = await startedPhone(context);
    assert.equal(await writeNumber(player, 'int:TotalCoins', 250000), 1);
    await saved(player);
    await player.close();
    const other = await h.startServer();
    try {
      const links = [
        // the link, and whether the scenario runs
        [`?script=../../tests/web/sets-money.scn`, false],
        [`?dev=1&script=${other.origin}/tests/web/sets-money.scn`, false],
        [`?dev=1&script=//${other.origin.slice(7)}/tests/web/sets-money.scn`, false],
        [`?dev=1&script=../../tests/web/sets-money.scn`, true],
      ];
      for (const [link, runs] of links) {
        const page = await h.openPhone(browser, { context });
        await page.goto(`${server.origin}/${h.pagePath}${link}`);
        if (runs) {
          assert.equal(await waitForScenarioExit(page), 0, page.lines.join('\n'));
        } else {
          await h.waitForStartScreen(page);
          assert.ok(!page.lines.some((l) => /^scenario exit/.test(l)), `${link} ran: ${page.lines.join('\n')}`);
          assert.ok(page.lines.some((l) => /\?script= /.test(l)), `${link}: no word of the refusal`);
        }
        await page.close();
      }
    } finally {
      await other.close();
    }
    const again = await startedPhone(context);
    assert.equal(await h.readValue(again, 'int:TotalCoins'), '250000');
    await context.close();
  });
});

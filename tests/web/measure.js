// Figures of the web build as a phone sees it (844 x 390 CSS px at pixel ratio 3, touch, Android user
// agent) in headless Chromium with software WebGL: bytes on the wire on a first and a second visit, time
// from navigation to the start screen (CPU at full speed and slowed 4x, and on a slowed connection), and
// frames per second walking and driving on the Low and High quality levels, CPU at 1x and 4x.
// Run after scripts/web.sh --build-only: node tests/web/measure.js
'use strict';
const http = require('http');
const path = require('path');
const h = require('./harness');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const phoneAgent = 'Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) ' +
                   'Chrome/120.0.0.0 Mobile Safari/537.36';
// The DevTools "Fast 3G" preset.
const slowNetwork = { offline: false, latency: 562.5, downloadThroughput: 180000, uploadThroughput: 84375 };

/// A pass-through in front of the server that counts the bytes of every response body it carries, so that
/// requests of the service worker count as well as the page's.
function countingProxy(target) {
  const counter = { bytes: 0 };
  const proxy = http.createServer(function (request, response) {
    const forward = http.request({ host: '127.0.0.1', port: target, path: request.url, method: request.method,
                                   headers: request.headers }, function (answer) {
      response.writeHead(answer.statusCode, answer.headers);
      answer.on('data', function (chunk) { counter.bytes += chunk.length; });
      answer.pipe(response);
    });
    forward.on('error', function () { response.writeHead(502).end(); });
    request.pipe(forward);
  });
  return new Promise(function (resolve) {
    proxy.listen(0, '127.0.0.1', function () {
      counter.origin = `http://127.0.0.1:${proxy.address().port}`;
      counter.close = () => new Promise((done) => proxy.close(done));
      resolve(counter);
    });
  });
}

async function phonePage(context) {
  const page = await context.newPage();
  await page.setUserAgent(phoneAgent);
  await page.setViewport(phone);
  page.cdp = await page.createCDPSession();
  return page;
}

async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p, id) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

/// The centre of a UI element in CSS px (the game reports canvas pixels).
async function cssCentre(page, name) {
  const centre = await h.elementCentre(page, name);
  const scale = await page.evaluate(function () {
    return document.getElementById('canvas').width / document.getElementById('canvas').clientWidth;
  });
  return { x: centre.x / scale, y: centre.y / scale };
}

async function tap(page, name) {
  const at = await cssCentre(page, name);
  await touch(page.cdp, 'touchStart', [at]);
  await sleep(60);
  await touch(page.cdp, 'touchEnd', []);
}

async function framesPerSecond(page, seconds) {
  const frames = await page.evaluate('Module.framesDrawn');
  const began = Date.now();
  await sleep(seconds * 1000);
  return (await page.evaluate('Module.framesDrawn') - frames) / ((Date.now() - began) / 1000);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function visits(browser, proxy) {
  const context = await browser.createBrowserContext();
  const page = await phonePage(context);
  proxy.bytes = 0;
  await page.goto(`${proxy.origin}/${h.pagePath}`, { timeout: 120000 });
  await h.waitForStartScreen(page, 120000);
  // The service worker's own downloads (its install) belong to the first visit.
  await page.waitForFunction('navigator.serviceWorker && navigator.serviceWorker.controller !== null',
                             { timeout: 30000 }).catch(() => {});
  await sleep(2000);
  const first = proxy.bytes;
  proxy.bytes = 0;
  await page.reload({ timeout: 120000 });
  await h.waitForStartScreen(page, 120000);
  await sleep(2000);
  const second = proxy.bytes;
  await context.close();
  return { first, second };
}

async function startTime(browser, origin, { cpu = 1, network = null } = {}) {
  const times = [];
  for (let run = 0; run < 3; ++run) {
    const context = await browser.createBrowserContext();
    const page = await phonePage(context);
    await page.cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
    if (network) {
      await page.cdp.send('Network.enable');
      await page.cdp.send('Network.emulateNetworkConditions', network);
      // A service worker's own downloads escape the page's throttle; a first visit waits for the network.
      await page.cdp.send('Network.setBypassServiceWorker', { bypass: true });
    }
    await page.goto(`${origin}/${h.pagePath}`, { timeout: 120000 });
    times.push(await h.waitForStartScreen(page, 180000));
    await context.close();
  }
  return median(times);
}

/// Frames per second walking (stick held forward) and driving (gas held) at one quality level and CPU rate.
async function playRates(browser, origin, level, cpu) {
  const context = await browser.createBrowserContext();
  try {
    return await playRatesIn(context, origin, level, cpu);
  } finally {
    // A case that failed must not go on drawing beside the next one.
    await context.close();
  }
}

async function playRatesIn(context, origin, level, cpu) {
  const page = await phonePage(context);
  await page.goto(`${origin}/${h.pagePath}`, { timeout: 120000 });
  await h.waitForStartScreen(page, 120000);
  // The first run's performance probe would choose its own level.
  await page.evaluate(function () {
    Module.ccall('web_write_number', 'number', ['string', 'number'], ['int:SetPerformance', 1]);
  });
  await tap(page, 'Play');
  await page.waitForFunction(function () {
    return Module.ccall('web_element_centre', 'string', ['string'], ['StickControls']) !== '';
  }, { timeout: 30000 });
  await page.evaluate(function (l) {
    Module.ccall('web_write_number', 'number', ['string', 'number'], ['Quality.level', l]);
  }, level);
  await sleep(1500);
  await page.cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  const stick = await cssCentre(page, 'StickControls');
  await touch(page.cdp, 'touchStart', [stick]);
  await touch(page.cdp, 'touchMove', [{ x: stick.x, y: stick.y - 30 }]);
  await sleep(1000);
  const walking = await framesPerSecond(page, 5);
  await touch(page.cdp, 'touchEnd', []);
  await page.cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  // The parked car by the first street.
  await page.evaluate(function () {
    Module.ccall('web_write_value', 'number', ['string', 'string'], ['Player.position', '(12.5, 0.2, 53.3)']);
  });
  // On a loaded machine a tap can land before the car's door button is up: try a few times.
  for (let attempt = 0; attempt < 4; ++attempt) {
    await sleep(1500);
    if (await h.readValue(page, 'GUIControls.VehicleControlling') === 'true') {
      break;
    }
    await tap(page, 'SwitchCarNewX').catch(() => {});
  }
  await page.waitForFunction(function () {
    return Module.ccall('web_read_value', 'string', ['string'], ['GUIControls.VehicleControlling']) === 'true';
  }, { timeout: 60000 });
  await sleep(1500);
  await page.cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  await page.waitForFunction(function () {
    return Module.ccall('web_element_centre', 'string', ['string'], ['GasPedal']) !== '';
  }, { timeout: 60000 });
  const gas = await cssCentre(page, 'GasPedal');
  await touch(page.cdp, 'touchStart', [gas]);
  await sleep(1000);
  const driving = await framesPerSecond(page, 5);
  await touch(page.cdp, 'touchEnd', []);
  const quality = await h.readValue(page, 'Quality.level');
  const canvas = await page.evaluate(function () {
    const c = document.getElementById('canvas');
    return `${c.width}x${c.height}`;
  });
  const view = await h.readValue(page, 'Render.viewScale');
  await page.screenshot({ path: path.join(h.checkout, 'build', `web-drive-q${level}-cpu${cpu}.png`) });
  return { walking, driving, canvas, view, quality };
}

async function main() {
  const server = await h.startServer();
  const proxy = await countingProxy(server.port);
  const browser = await h.launchBrowser({ unlimitedFrames: true });
  // MEASURE=fps (or bytes, start; comma-separated) picks parts; all of them by default.
  const parts = (process.env.MEASURE || 'bytes,start,fps').split(',');
  try {
    if (parts.includes('bytes')) {
      const bytes = await visits(browser, proxy);
      console.log(`bytes on the wire: first visit ${bytes.first}, second visit ${bytes.second}`);
    }
    if (parts.includes('start')) {
      for (const cpu of [1, 4]) {
        console.log(`start screen at ${cpu}x CPU: ${Math.round(await startTime(browser, server.origin, { cpu }))} ms`);
      }
      const slow = await startTime(browser, proxy.origin, { network: slowNetwork });
      console.log(`start screen on a slowed connection (Fast 3G), 1x CPU: ${Math.round(slow)} ms`);
    }
    for (const [level, name] of parts.includes('fps') ? [[0, 'Low'], [2, 'High']] : []) {
      for (const cpu of [1, 4]) {
        const rates = await playRates(browser, server.origin, level, cpu).catch(function (error) {
          console.log(`${name} at ${cpu}x CPU: not measured (${error.message.split('\n')[0]})`);
          return null;
        });
        if (!rates) {
          continue;
        }
        console.log(`${name} at ${cpu}x CPU: walking ${rates.walking.toFixed(1)} fps, driving ` +
                    `${rates.driving.toFixed(1)} fps (level ${rates.quality}, canvas ${rates.canvas}` +
                    `${rates.view ? `, 3D view scale ${rates.view}` : ''})`);
      }
    }
  } finally {
    await browser.close();
    await proxy.close();
    await server.close();
  }
}

main().catch(function (error) {
  console.error(error);
  process.exit(1);
});

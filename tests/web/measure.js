// Figures of the web build: compressed download size, time from navigation to the start screen, and the
// city view's frames per second at 1280 x 720 in headless Chromium (software WebGL), frame rate unlimited.
// Run after scripts/web.sh --build-only: node tests/web/measure.js
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const h = require('./harness');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function downloadSize() {
  const folder = path.join(h.checkout, 'build', 'web');
  let raw = 0;
  let gzip = 0;
  for (const name of fs.readdirSync(folder)) {
    const data = fs.readFileSync(path.join(folder, name));
    raw += data.length;
    gzip += zlib.gzipSync(data, { level: 9 }).length;
  }
  return { raw, gzip };
}

async function main() {
  const size = downloadSize();
  console.log(`download: ${(size.gzip / 1048576).toFixed(2)} MB gzip (${(size.raw / 1048576).toFixed(2)} MB raw)`);
  const server = await h.startServer();
  const browser = await h.launchBrowser({ unlimitedFrames: true });
  try {
    const starts = [];
    for (let run = 0; run < 3; ++run) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1, hasTouch: true });
      await page.goto(`${server.origin}/${h.pagePath}`);
      starts.push(await h.waitForStartScreen(page));
      if (run < 2) {
        await context.close();
        continue;
      }
      const longest = await page.evaluate('Module.longestFrameMs');
      const cdp = await page.createCDPSession();
      const play = await h.elementCentre(page, 'Play');
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [play] });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await sleep(3000);
      const frames = await page.evaluate('Module.framesDrawn');
      const began = Date.now();
      await sleep(5000);
      const fps = (await page.evaluate('Module.framesDrawn') - frames) / ((Date.now() - began) / 1000);
      const calls = await h.readValue(page, 'Render.drawCalls');
      await page.screenshot({ path: path.join(h.checkout, 'build', 'web-city-view.png') });
      console.log(`start screen: ${starts.map((ms) => Math.round(ms)).join(', ')} ms after navigation ` +
                  `(longest frame while loading ${Math.round(longest)} ms)`);
      console.log(`city view at 1280x720: ${fps.toFixed(1)} frames per second, ${calls} draw calls`);
      await context.close();
    }
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch(function (error) {
  console.error(error);
  process.exit(1);
});

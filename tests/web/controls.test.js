// The web build played in headless Chromium without touching the screen: first with the keyboard, then
// with a game controller that the page's Gamepad API reports (plugged in, used, unplugged).
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, it } = require('node:test');
const h = require('./harness');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The standard Gamepad API layout: buttons 0 A, 1 B, 2 X, 3 Y, 9 Start; axes 0/1 left stick, 2/3 right.
const cStart = 9;

/// Before the page's own scripts run: a controller that navigator.getGamepads() reports once plugged in,
/// whose buttons and axes the test sets through window.testPad.
function fakeGamepadApi() {
  const pad = {
    id: 'Test controller (STANDARD GAMEPAD)', index: 0, connected: false, mapping: 'standard', timestamp: 1,
    axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  const announce = function (type) {
    const event = new Event(type);
    Object.defineProperty(event, 'gamepad', { value: pad });
    window.dispatchEvent(event);
  };
  navigator.getGamepads = function () { return [pad.connected ? pad : null, null, null, null]; };
  window.testPad = {
    plug: function () { pad.connected = true; pad.timestamp += 1; announce('gamepadconnected'); },
    unplug: function () { pad.connected = false; pad.timestamp += 1; announce('gamepaddisconnected'); },
    button: function (index, down) {
      pad.buttons[index] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad.timestamp += 1;
    },
    axis: function (index, value) { pad.axes[index] = value; pad.timestamp += 1; },
  };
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

/// A page at the start screen, with the first-run device check already done so that Play goes to the street.
async function startScreen(withPad) {
  const page = await h.openPage(browser);
  if (withPad) {
    await page.evaluateOnNewDocument(fakeGamepadApi);
  }
  await page.goto(`${server.origin}/${h.pagePath}`);
  await h.waitForStartScreen(page);
  await page.evaluate(function () {
    return Module.ccall('web_write_number', 'number', ['string', 'number'], ['int:SetPerformance', 1]);
  });
  return page;
}

async function waitForValue(page, name, expected, timeout = 60000) {
  await page.waitForFunction(function (n, value) {
    return Module.ccall('web_read_value', 'string', ['string'], [n]) === value;
  }, { timeout, polling: 50 }, name, expected);
}

/// Plugs the controller in with its sticks resting a hair off centre, as worn sticks do: SDL takes the
/// first value it reads of an axis as where that axis rests, so a stick already pushed when it is first
/// read would go unseen.
async function plugIn(page) {
  await page.evaluate('testPad.plug()');
  await sleep(300);
  await page.evaluate('testPad.axis(0, 0.01); testPad.axis(1, 0.01)');
  await sleep(300);
}

function distance(a, b) {
  return Math.hypot(a[0] - b[0], a[2] - b[2]);
}

describe('the game in a desktop browser without a touch screen', function () {
  it('plays with the keyboard: Return starts, W walks, the touch controls step aside, Escape pauses', async function () {
    const page = await startScreen(false);
    await page.keyboard.press('Enter');
    await waitForValue(page, 'GUIControls.StartScreenShown', 'false');
    await sleep(500);
    const start = h.numbers(await h.readValue(page, 'Player.position'));
    await page.keyboard.down('KeyW');
    await sleep(1500);
    await page.keyboard.up('KeyW');
    const end = h.numbers(await h.readValue(page, 'Player.position'));
    console.log(`walked ${distance(start, end).toFixed(2)} m on W`);
    assert.ok(distance(start, end) > 1, `W moved the player ${distance(start, end)} m`);
    assert.equal(await h.readValue(page, 'JumpButtonNewX.screenRect'), '(0, 0, 0, 0)');
    assert.equal(await h.readValue(page, 'GUIControls.EnterButtonName'), '"Return"');

    await page.keyboard.press('Escape');
    await waitForValue(page, 'PauseMenu.active', 'true');
    assert.equal(await h.readValue(page, 'Time.timeScale'), '0');
    await page.keyboard.press('Escape');
    await waitForValue(page, 'PauseMenu.active', 'false');
    assert.equal(await h.readValue(page, 'Time.timeScale'), '1');
    // The developer shortcuts are off on the plain page: F keeps the store, Q adds no money.
    assert.equal(await h.readValue(page, 'Input.developerKeys'), 'false');
    const coins = await h.readValue(page, 'GUIControls.TotalCoins');
    await page.keyboard.down('KeyQ');
    await sleep(300);
    await page.keyboard.up('KeyQ');
    await page.keyboard.press('KeyF');
    await sleep(300);
    assert.equal(await h.readValue(page, 'GUIControls.TotalCoins'), coins);
    assert.equal(await h.readValue(page, 'int:SetPerformance'), '1');
    assert.ok(!page.lines.some((l) => /page error/i.test(l)), page.lines.join('\n'));
    await page.close();
  });

  it('has the developer shortcuts with ?dev=1 only', async function () {
    const page = await h.openPage(browser);
    await page.goto(`${server.origin}/${h.pagePath}?dev=1`);
    await h.waitForStartScreen(page);
    assert.equal(await h.readValue(page, 'Input.developerKeys'), 'true');
    await page.close();
  });

  it('plays with a game controller: plugged in, Start starts, the left stick walks, unplugged it stops', async function () {
    const page = await startScreen(true);
    await plugIn(page);
    await page.evaluate(`testPad.button(${cStart}, true)`);
    await sleep(200);
    await page.evaluate(`testPad.button(${cStart}, false)`);
    await waitForValue(page, 'GUIControls.StartScreenShown', 'false');
    assert.equal(await h.readValue(page, 'Input.pads'), '1');
    await sleep(500);

    const start = h.numbers(await h.readValue(page, 'Player.position'));
    await page.evaluate('testPad.axis(1, -1)');
    await sleep(1500);
    const walked = h.numbers(await h.readValue(page, 'Player.position'));
    console.log(`walked ${distance(start, walked).toFixed(2)} m on the left stick`);
    assert.ok(distance(start, walked) > 1, `the stick moved the player ${distance(start, walked)} m`);
    assert.equal(await h.readValue(page, 'JumpButtonNewX.screenRect'), '(0, 0, 0, 0)');
    assert.equal(await h.readValue(page, 'GUIControls.EnterButtonName'), '"X"');

    // Unplugged with the stick still pushed: the player comes to rest instead of walking on for good.
    await page.evaluate('testPad.unplug()');
    await sleep(800);
    const stopped = h.numbers(await h.readValue(page, 'Player.position'));
    await sleep(800);
    const later = h.numbers(await h.readValue(page, 'Player.position'));
    assert.ok(distance(stopped, later) < 0.05, `the player walked ${distance(stopped, later)} m after unplugging`);

    // Plugged in again, Start pauses.
    await page.evaluate('testPad.axis(1, 0)');
    assert.equal(await h.readValue(page, 'Input.pads'), '0');
    await plugIn(page);
    await page.evaluate(`testPad.button(${cStart}, true)`);
    await sleep(200);
    await page.evaluate(`testPad.button(${cStart}, false)`);
    await waitForValue(page, 'PauseMenu.active', 'true');
    assert.ok(!page.lines.some((l) => /page error/i.test(l)), page.lines.join('\n'));
    await page.close();
  });
});

// The browser build played in Debian's Chromium, headless, with a phone's screen and touch:
// first start -> daily reward -> START -> a race played by touches to its result -> back to the
// lobby; then a reload keeps the profile, and a visit with the server gone starts from the
// offline cache with the same profile. Saves docs/web_lobby.png, docs/web_race.png and
// docs/web_result.png, and prints the page's figures (download size, time to the lobby, frames a
// second in the race, memory).
//
//   node tests/web/browser_test.js [PAGE_DIR]     (default build-web/page; scripts/web builds it)
// CHROMIUM names the browser (default: chromium on PATH).
'use strict';

const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const ROOT = path.resolve(__dirname, '..', '..');
const PAGE_DIR = path.resolve(process.argv[2] || path.join(ROOT, 'build-web', 'page'));
const DOCS = path.join(ROOT, 'docs');
// A phone held sideways: 844 x 390 CSS pixels at 2 device pixels each (1688 x 780).
const PHONE = { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
const PHONE_AGENT = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/156.0 Mobile Safari/537.36';

function fail(message) {
  throw new Error(message);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    fail('no chromium on PATH (scripts/setup --web installs it; CHROMIUM names another)');
  }
}

// The page's server on a free port of 127.0.0.1.
function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(ROOT, 'web', 'serve.js'), PAGE_DIR, '--port', '0'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (data) => {
      const found = /at (http:\/\/[^ ]+\/)/.exec(String(data));
      if (found) resolve({ server, url: found[1] });
    });
    server.on('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
}

class Game {
  constructor(page) {
    this.page = page;
  }
  // The game's test hooks (app/web_test_hooks.cpp); empty before the game runs.
  call(name, ...args) {
    return this.page.evaluate((hook, list) => {
      if (!window.Module || !Module.calledRun || !Module.ccall) return '';
      return Module.ccall(hook, 'string', list.map(() => 'string'), list);
    }, name, args);
  }
  async screen() {
    const [view, popup, stopped] = (await this.call('apex_web_screen')).split('|');
    return { view: view || '', popup: popup || '', stopped: stopped === 'stopped' };
  }
  async profile() {
    const [coins, diamonds, races, days] = (await this.call('apex_web_profile')).split(' ').map(Number);
    return { coins, diamonds, races, days };
  }
  // The button's place on the page in CSS pixels, or null when it does not show.
  async buttonPoint(name) {
    const text = await this.call('apex_web_button', name);
    if (!text) return null;
    const [x, y] = text.split(' ').map(Number);
    return this.page.evaluate((cx, cy) => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      return { x: box.left + cx * box.width / canvas.width, y: box.top + cy * box.height / canvas.height };
    }, x, y);
  }
  async tapButton(name) {
    const at = await this.buttonPoint(name);
    if (!at) return false;
    await this.page.touchscreen.tap(at.x, at.y);
    return true;
  }
  async waitFor(what, test, seconds) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const screen = await this.screen();
      if (test(screen)) return screen;
      if (Date.now() > end) fail(`no ${what} within ${seconds} s (screen: ${JSON.stringify(screen)})`);
      await sleep(50);
    }
  }
  // Taps the way out of whatever popup shows, as a player would, until `done` holds.
  async clearPopups(done, seconds) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const screen = await this.screen();
      if (done(screen)) return screen;
      if (Date.now() > end) fail(`stuck at ${JSON.stringify(screen)}`);
      if (screen.popup) {
        const order = screen.popup === 'DailyRewardPopup' ? ['GetButton', '*Close']
          : screen.popup === 'DailyMissionPopup' ? ['ReceivePossibleButton', 'SpinButton', 'StopButton', 'CloseButton']
            : ['*Close', 'OkButton', 'RewardButton', '*Later', '*No'];
        for (const name of order) {
          if (await this.tapButton(name)) break;
        }
        await sleep(700);  // the popup's tweens
      } else {
        await sleep(100);
      }
    }
  }
}

// Frames a second the page draws, counted over `seconds`.
function measureFps(page, seconds) {
  return page.evaluate((ms) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    function count(now) {
      ++frames;
      if (now - start < ms) requestAnimationFrame(count);
      else resolve(frames * 1000 / (now - start));
    }
    requestAnimationFrame(count);
  }), seconds * 1000);
}

async function memory(page) {
  const client = await page.createCDPSession();
  await client.send('Performance.enable');
  const metrics = (await client.send('Performance.getMetrics')).metrics;
  await client.detach();
  const js = metrics.find((m) => m.name === 'JSHeapUsedSize');
  const wasm = await page.evaluate(() => (window.Module && Module.HEAP8 ? Module.HEAP8.length : 0));
  return { wasmMB: wasm / 1048576, jsHeapMB: js ? js.value / 1048576 : NaN };
}

// Plays the race by touch until the race view closes: a hold of 0.2 to 0.8 s about every 0.8 s,
// at the screen's middle (the one touch of the corners), a tap on the boost or landing button
// now and then when one shows, and the button of a tutorial when one stops the race.
async function playRace(game, seconds, onRacing) {
  const page = game.page;
  const end = Date.now() + seconds * 1000;
  let shot = false;
  const started = Date.now();
  for (let n = 0; ; ++n) {
    const screen = await game.screen();
    if (screen.view !== 'IngameView') return screen;
    if (Date.now() > end) fail('the race did not end within ' + seconds + ' s');
    // Past the first corner's tutorial, while the race runs.
    if (!shot && !screen.popup && !screen.stopped && Date.now() - started > 25000) {
      shot = true;
      await onRacing();
    }
    if (screen.popup) {  // a tutorial stops the race once: its button goes on
      if (!(await game.tapButton('*'))) await sleep(200);
      await sleep(500);
      continue;
    }
    if (n % 5 === 4 && ((await game.tapButton('*Boost')) || (await game.tapButton('*Landing')))) {
      await sleep(300);
      continue;
    }
    await page.touchscreen.touchStart(PHONE.width / 2, PHONE.height * 0.45);
    await sleep(200 + (n * 137) % 600);
    await page.touchscreen.touchEnd();
    await sleep(300);
  }
}

async function visit(browser, url) {
  const page = await browser.newPage();
  await page.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
  page.on('pageerror', (error) => console.log('page error: ' + error.message));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') console.log('page: ' + message.text());
  });
  const transferred = { bytes: 0 };
  page.on('response', async (response) => {
    const length = Number(response.headers()['content-length'] || 0);
    if (!response.fromServiceWorker() && !response.fromCache()) transferred.bytes += length;
  });
  const start = Date.now();
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  const game = new Game(page);
  const shown = await game.waitFor('lobby', (s) => s.view === 'RaceView', 120);
  return { page, game, shown, lobbySeconds: (Date.now() - start) / 1000, transferred };
}

async function main() {
  if (!fs.existsSync(path.join(PAGE_DIR, 'apex-sprint.wasm'))) fail(`no page in ${PAGE_DIR}: run scripts/web --build-only`);
  const { server, url } = await startServer();
  const profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'apex-chromium-'));
  const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profileDir, args });
  const figures = {};
  try {
    // First visit: a fresh profile opens on the lobby with the daily reward.
    const first = await visit(browser, url);
    figures.firstLobbySeconds = first.lobbySeconds;
    figures.downloadMB = first.transferred.bytes / 1048576;
    const { page, game } = first;
    await game.waitFor('daily reward', (s) => s.popup === 'DailyRewardPopup', 30);
    await sleep(800);
    await game.clearPopups((s) => s.view === 'RaceView' && !s.popup, 60);
    const rewarded = await game.profile();
    if (rewarded.days !== 1 || rewarded.diamonds <= 0) fail('no first day\'s reward: ' + JSON.stringify(rewarded));
    await sleep(1500);
    await page.screenshot({ path: path.join(DOCS, 'web_lobby.png') });
    figures.lobbyFps = await measureFps(page, 3);

    if (!(await game.tapButton('StartButton'))) fail('no START button in the lobby');
    await game.waitFor('race', (s) => s.view === 'IngameView', 30);
    const after = await playRace(game, 400, async () => {
      await page.screenshot({ path: path.join(DOCS, 'web_race.png') });
      figures.raceFps = await measureFps(page, 5);
      figures.raceMemory = await memory(page);
    });
    console.log('race over, now at ' + JSON.stringify(after));
    await game.clearPopups((s) => s.view === 'ResultView' && !s.popup, 120);
    await game.waitFor('the result\'s reward buttons', () => true, 1);
    for (let i = 0; i < 100 && !(await game.buttonPoint('RewardButton')); ++i) await sleep(100);
    await sleep(3000);  // the buttons slide in
    await page.screenshot({ path: path.join(DOCS, 'web_result.png') });
    const end = Date.now() + 120000;
    while ((await game.screen()).view !== 'RaceView') {
      if (Date.now() > end) fail('the result did not lead back to the lobby');
      // The plain reward until it is taken (a tap on a button still sliding in may miss), then
      // the next round or the retry.
      for (const name of ['RewardButton', 'NextButton', 'RetryButton']) {
        if (await game.tapButton(name)) break;
      }
      await sleep(1500);
      const screen = await game.screen();
      if (screen.popup) await game.clearPopups((s) => !s.popup || s.view === 'RaceView', 60);
    }
    await sleep(1000);
    const played = await game.profile();
    console.log('profile after the race: ' + JSON.stringify(played));
    if (played.coins <= rewarded.coins) fail('the race paid no coins: ' + JSON.stringify([rewarded, played]));
    await page.close();

    // Second visit: the offline cache starts the page; the saves are the same.
    const second = await visit(browser, url);
    figures.secondLobbySeconds = second.lobbySeconds;
    figures.secondDownloadMB = second.transferred.bytes / 1048576;
    const kept = await second.game.profile();
    if (JSON.stringify(kept) !== JSON.stringify(played)) fail('the reload lost the profile: ' + JSON.stringify([played, kept]));
    await second.page.close();

    // The network gone: the page still starts, with the same saves.
    server.kill();
    await sleep(300);
    const offline = await visit(browser, url);
    figures.offlineLobbySeconds = offline.lobbySeconds;
    const offlineProfile = await offline.game.profile();
    if (JSON.stringify(offlineProfile) !== JSON.stringify(played)) fail('offline, the profile differs: ' + JSON.stringify([played, offlineProfile]));
    await offline.page.close();
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profileDir, { recursive: true, force: true });
  }
  console.log('browser test passed: ' + JSON.stringify(figures, (k, v) => (typeof v === 'number' ? Math.round(v * 100) / 100 : v)));
}

main().catch((error) => {
  console.error('browser test FAILED: ' + error.message);
  process.exit(1);
});

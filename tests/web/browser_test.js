// The browser build played in Debian's Chromium, headless, with a phone's screen and touch:
// first start -> daily reward -> START -> a race played by touches to its result -> back to the
// lobby; then a reload keeps the profile, and a visit with the server gone starts from the
// offline cache with the same profile. On the way, what phones do: the sound starts on the first
// touch, the back gesture and Escape are the back key, a second finger neither taps nor ends a
// hold, a hidden tab pauses the race; and the 3D of the race is drawn (not one flat colour). Then
// a browser that refuses its storage and a damaged save in it are told to the player, and the
// game still plays; and a browser naming a GPU draws the race multisampled. Saves
// docs/web_lobby.png, docs/web_race.png, docs/web_result.png, docs/web_saves_refused.png and
// docs/web_race_4x.png, and prints the page's figures (download size, time to the lobby,
// frames a second in the race, memory) and how long each part of the test took.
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
// A smaller phone, for the rest of the race once its figures are taken: a quarter of the pixels
// for the software renderer, and the page follows the size change mid-race.
const SMALL_PHONE = { ...PHONE, width: 740, height: 360, deviceScaleFactor: 1 };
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
  // The save notice's words while it shows, else "".
  notice() {
    return this.call('apex_web_notice');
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

// The memory the browser's processes hold (proportional set size, so pages they share are
// counted once), in MB; NaN where the system does not tell.
function browserPssMB(browserPid) {
  let total = 0;
  const visit = (pid) => {
    try {
      const rollup = fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
      total += Number(/^Pss:\s+(\d+) kB/m.exec(rollup)[1]) / 1024;
      for (const task of fs.readdirSync(`/proc/${pid}/task`)) {
        const children = fs.readFileSync(`/proc/${pid}/task/${task}/children`, 'utf8').trim();
        for (const child of children ? children.split(/\s+/) : []) visit(child);
      }
    } catch {
      // the process ended meanwhile
    }
  };
  if (!fs.existsSync('/proc/self/smaps_rollup')) return NaN;
  visit(browserPid);
  return total;
}

async function memory(page, browserPid) {
  const client = await page.createCDPSession();
  await client.send('Performance.enable');
  const metrics = (await client.send('Performance.getMetrics')).metrics;
  await client.detach();
  const js = metrics.find((m) => m.name === 'JSHeapUsedSize');
  const wasm = await page.evaluate(() => (window.Module && Module.HEAP8 ? Module.HEAP8.length : 0));
  return { wasmMB: wasm / 1048576, jsHeapMB: js ? js.value / 1048576 : NaN, browserPssMB: browserPssMB(browserPid) };
}

// Changes the page's screen and waits for the canvas to follow (CSS size times the pixel ratio).
async function resizeTo(page, viewport) {
  await page.setViewport(viewport);
  const wanted = [viewport.width * viewport.deviceScaleFactor, viewport.height * viewport.deviceScaleFactor];
  const end = Date.now() + 10000;
  for (;;) {
    const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    if (size[0] === wanted[0] && size[1] === wanted[1]) return;
    if (Date.now() > end) fail('the canvas stayed ' + size.join('x') + ' for ' + wanted.join('x'));
    await sleep(100);
  }
}

// Fails unless the picture's middle, where the race's 3D shows between the HUD's corners, has
// many colours spread wide: a race drawn black, or only cleared to one colour, has one.
async function expect3dDrawn(page, png) {
  const spread = await page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const x = Math.round(image.width * 0.2), y = Math.round(image.height * 0.2);
    const width = Math.round(image.width * 0.6), height = Math.round(image.height * 0.65);
    const canvas = new OffscreenCanvas(width, height);
    const context = canvas.getContext('2d');
    context.drawImage(image, -x, -y);
    const pixels = context.getImageData(0, 0, width, height).data;
    const counts = new Map();
    let sum = 0, squares = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      const luma = 0.299 * pixels[i] + 0.587 * pixels[i + 1] + 0.114 * pixels[i + 2];
      sum += luma;
      squares += luma * luma;
      const key = (pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | pixels[i + 2] >> 4;
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const n = pixels.length / 4;
    const mean = sum / n;
    return { colours: counts.size, lumaDeviation: Math.sqrt(squares / n - mean * mean),
      largestShare: Math.max(...counts.values()) / n };
  }, png.toString('base64'));
  if (spread.colours < 64 || spread.lumaDeviation < 12 || spread.largestShare > 0.5)
    fail('the race\'s 3D looks blank: ' + JSON.stringify(spread));
  return spread;
}

// The states of the page's sound contexts (recorded by recordAudioContexts).
function audioStates(page) {
  return page.evaluate(() => (window.apexTestAudio || []).map((context) => context.state));
}

// Keeps every audio context the page makes where the test can see it, before the page runs.
// Each plays by the strictest phone browser's rule: suspended from the start, and resumed only
// while the page handles the end of a touch, a click or a key (not a touch's start). Headless
// Chromium would let them play whatever its autoplay setting says.
function recordAudioContexts(page) {
  return page.evaluateOnNewDocument(() => {
    window.apexTestAudio = [];
    const Original = window.AudioContext;
    if (!Original) return;
    window.AudioContext = function (options) {
      const context = new Original(options);
      context.suspend();
      const resume = context.resume.bind(context);
      const allowed = ['touchend', 'click', 'mouseup', 'keydown'];
      context.resume = () => (window.event && allowed.includes(window.event.type) ? resume() : Promise.resolve());
      window.apexTestAudio.push(context);
      return context;
    };
    window.AudioContext.prototype = Original.prototype;
  });
}

// The back gesture (the page's history going back) and Escape each work as the back key: in
// the lobby the first opens the quit question and the second closes it, twice over (the page
// keeps its history entry for the next gesture).
async function checkBackKey(game) {
  const page = game.page;
  for (let round = 0; round < 2; ++round) {
    await page.evaluate(() => history.back());
    await game.waitFor('the quit question after the back gesture', (s) => s.popup === 'QuitPopup', 10);
    await sleep(700);  // its tween
    await page.keyboard.press('Escape');
    await game.waitFor('the quit question closed by Escape', (s) => !s.popup, 10);
    await sleep(500);
  }
}

// A first finger held at `held`, a second one tapping `tapped` meanwhile, then the first lifted
// after `afterTapMs`.
async function holdAndTap(page, held, tapped, afterTapMs) {
  const first = await page.touchscreen.touchStart(held.x, held.y);
  await sleep(200);
  const second = await page.touchscreen.touchStart(tapped.x, tapped.y);
  await sleep(100);
  await second.end();
  await sleep(afterTapMs);
  await first.end();
}

// One finger is the player's: a second one that taps START while the first holds elsewhere
// starts nothing, and one that taps elsewhere while the first holds START does not end that
// press, so lifting the first starts the race.
async function checkSecondFinger(game) {
  const start = await game.buttonPoint('StartButton');
  if (!start) fail('no START button in the lobby');
  const blank = { x: PHONE.width * 0.62, y: PHONE.height * 0.25 };  // the lobby's scenery

  await holdAndTap(game.page, blank, start, 1500);
  await sleep(300);
  const stayed = await game.screen();
  if (stayed.view !== 'RaceView' || stayed.popup) fail('a second finger tapped START: ' + JSON.stringify(stayed));

  await holdAndTap(game.page, start, blank, 200);
  await game.waitFor('the race after the first finger lifts from START', (s) => s.view === 'IngameView', 30);
}

// A hidden tab pauses the race, as a window that loses its focus does on the desktop; the back
// key then closes the pause and the race runs on. False when a tutorial came up meanwhile (it
// stays up instead of the pause): the check is to be made again later.
async function checkHiddenTabPauses(browser, game) {
  const other = await browser.newPage();
  await other.bringToFront();
  const hidden = await game.page.evaluate(() => document.visibilityState);
  if (hidden !== 'hidden') fail('the game\'s tab did not become hidden: ' + hidden);
  await sleep(500);
  await game.page.bringToFront();
  await other.close();
  const paused = await game.waitFor('the pause after the tab was hidden', (s) => s.popup, 10);
  if (paused.popup === 'TutorialPopup') return false;
  if (paused.popup !== 'PausePopup' || !paused.stopped) fail('the race runs on behind the pause: ' + JSON.stringify(paused));
  await sleep(700);
  await game.page.keyboard.press('Escape');
  await game.waitFor('the race going on after the pause', (s) => !s.popup && !s.stopped, 10);
  return true;
}

// Plays the race by touch until the race view closes: a hold of 0.2 to 0.8 s about every 0.8 s,
// at the screen's middle (the one touch of the corners), a tap on the boost or landing button
// now and then when one shows, and the button of a tutorial when one stops the race. Past the
// first corner's tutorial, whenever the race runs, `onRacing` is called until it returns true.
async function playRace(game, seconds, onRacing) {
  const page = game.page;
  const end = Date.now() + seconds * 1000;
  let done = false;
  const started = Date.now();
  for (let n = 0; ; ++n) {
    const screen = await game.screen();
    if (screen.view !== 'IngameView') {
      if (!done) fail('the race ended before its checks were made');
      return screen;
    }
    if (Date.now() > end) fail('the race did not end within ' + seconds + ' s');
    if (!done && !screen.popup && !screen.stopped && Date.now() - started > 25000) {
      done = await onRacing();
      continue;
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

// Opens the page in `browser` (or one of its contexts) and waits for the lobby; `prepare` may set
// the page up before it loads.
async function visit(browser, url, prepare) {
  const page = await browser.newPage();
  await page.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
  await recordAudioContexts(page);
  if (prepare) await prepare(page);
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

// A browser that refuses the page its storage (as some private modes do): the lobby tells the
// player that nothing can be saved, and the game plays on.
async function checkStorageRefused(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const refused = await visit(context, url, (page) => page.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = function () {
        throw new DOMException('The user denied permission to access the database.', 'SecurityError');
      };
    }));
    const { game } = refused;
    const end = Date.now() + 20000;
    let notice = '';
    while (!(notice = await game.notice()) && Date.now() < end) await sleep(100);
    if (!notice.startsWith('Your progress cannot be saved: this browser does not let the game use its storage'))
      fail('a refused storage was not told: "' + notice + '"');
    await refused.page.screenshot({ path: path.join(DOCS, 'web_saves_refused.png') });
    await game.clearPopups((s) => s.view === 'RaceView' && !s.popup, 60);
    if ((await game.profile()).days !== 1) fail('no daily reward without storage');
    if (!(await game.tapButton('StartButton'))) fail('no START button without storage');
    await game.waitFor('a race without storage', (s) => s.view === 'IngameView', 30);
  } finally {
    await context.close();
  }
}

// A phone whose browser names a GPU gets its race multisampled: drawn through the renderer's own
// picture into the plain canvas, with no WebGL error on the way (SwiftShader, named as itself,
// draws the rest of the test single-sampled). Saves docs/web_race_4x.png.
async function checkMultisampled(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const glErrors = [];
    const { page, game } = await visit(context, url, async (page) => {
      page.on('console', (message) => {
        if (/WebGL|GL_INVALID|GL ERROR/i.test(message.text())) glErrors.push(message.text());
      });
      await page.evaluateOnNewDocument(() => {
        const getParameter = WebGL2RenderingContext.prototype.getParameter;
        WebGL2RenderingContext.prototype.getParameter = function (name) {
          return name === 0x9246 /* UNMASKED_RENDERER_WEBGL */ ? 'Phone GPU' : getParameter.call(this, name);
        };
      });
    });
    await sleep(800);
    await game.clearPopups((s) => s.view === 'RaceView' && !s.popup, 60);
    if (!(await game.tapButton('StartButton'))) fail('no START button on the multisampled page');
    await game.waitFor('a multisampled race', (s) => s.view === 'IngameView', 60);
    await sleep(3000);
    const shot = await page.screenshot({ path: path.join(DOCS, 'web_race_4x.png') });
    await expect3dDrawn(page, shot);
    if (glErrors.length) fail('WebGL errors in the multisampled race: ' + glErrors.slice(0, 3).join(' | '));
  } finally {
    await context.close();
  }
}

// A save file damaged in the browser's storage: the game keeps it aside, starts a new one and
// says so, as on the desktop. The file is spoilt from an empty page of the same address (the
// offline cache bypassed) so no running game writes it back.
async function checkDamagedSave(browser, url) {
  const blank = await browser.newPage();
  await blank.setBypassServiceWorker(true);
  await blank.setRequestInterception(true);
  blank.on('request', (request) => request.respond({ status: 200, contentType: 'text/html', body: '<!doctype html>' }));
  await blank.goto(url + 'blank.html');
  const spoilt = await blank.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/saves');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
      const read = store.get('/saves/game.db');
      read.onsuccess = () => {
        const entry = read.result;
        if (!entry) return resolve(false);
        entry.contents = new TextEncoder().encode('not a save file '.repeat(256));
        entry.timestamp = new Date();
        store.put(entry, '/saves/game.db').onsuccess = () => resolve(true);
      };
    };
  }));
  await blank.close();
  if (!spoilt) fail('no save file in the browser\'s storage to spoil');

  const damaged = await visit(browser, url);
  const end = Date.now() + 20000;
  let notice = '';
  while (!(notice = await damaged.game.notice()) && Date.now() < end) await sleep(100);
  if (!notice.startsWith('The save file was damaged, so a new one was started'))
    fail('a damaged save was not told: "' + notice + '"');
  await damaged.game.clearPopups((s) => s.view === 'RaceView' && !s.popup, 60);
  if ((await damaged.game.profile()).days !== 1) fail('the new save did not start over');
  await damaged.page.close();
}

async function main() {
  if (!fs.existsSync(path.join(PAGE_DIR, 'apex-sprint.wasm'))) fail(`no page in ${PAGE_DIR}: run scripts/web --build-only`);
  const { server, url } = await startServer();
  const profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'apex-chromium-'));
  const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profileDir, args });
  const figures = { partSeconds: {} };
  let partStart = Date.now();
  const partDone = (name) => {
    figures.partSeconds[name] = (Date.now() - partStart) / 1000;
    partStart = Date.now();
  };
  try {
    // First visit: a fresh profile opens on the lobby with the daily reward.
    const first = await visit(browser, url);
    figures.firstLobbySeconds = first.lobbySeconds;
    figures.downloadMB = first.transferred.bytes / 1048576;
    const { page, game } = first;
    await game.waitFor('daily reward', (s) => s.popup === 'DailyRewardPopup', 30);
    // As browsers want it, the sound waits for the player's first touch.
    const untouched = await audioStates(page);
    if (!untouched.length || untouched.some((state) => state !== 'suspended'))
      fail('the sound before the first touch: ' + JSON.stringify(untouched));
    await sleep(800);
    await game.clearPopups((s) => s.view === 'RaceView' && !s.popup, 60);
    const touched = await audioStates(page);
    if (touched.some((state) => state !== 'running')) fail('the sound after the first touch: ' + JSON.stringify(touched));
    const rewarded = await game.profile();
    if (rewarded.days !== 1 || rewarded.diamonds <= 0) fail('no first day\'s reward: ' + JSON.stringify(rewarded));
    await sleep(1500);
    await page.screenshot({ path: path.join(DOCS, 'web_lobby.png') });
    figures.lobbyFps = await measureFps(page, 3);
    await checkBackKey(game);

    partDone('lobby');
    await checkSecondFinger(game);  // it starts the race
    const after = await playRace(game, 400, async () => {
      if (!figures.race3d) {
        const shot = await page.screenshot({ path: path.join(DOCS, 'web_race.png') });
        figures.race3d = await expect3dDrawn(page, shot);
        figures.raceFps = await measureFps(page, 5);
        figures.raceMemory = await memory(page, browser.process().pid);
      }
      if (!(await checkHiddenTabPauses(browser, game))) return false;
      await resizeTo(page, SMALL_PHONE);
      figures.smallPhoneRaceFps = await measureFps(page, 3);
      return true;
    });
    console.log('race over, now at ' + JSON.stringify(after));
    await resizeTo(page, PHONE);
    partDone('race');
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

    partDone('result');
    // Second visit: the offline cache starts the page; the saves are the same.
    const second = await visit(browser, url);
    figures.secondLobbySeconds = second.lobbySeconds;
    figures.secondDownloadMB = second.transferred.bytes / 1048576;
    const kept = await second.game.profile();
    if (JSON.stringify(kept) !== JSON.stringify(played)) fail('the reload lost the profile: ' + JSON.stringify([played, kept]));
    await second.page.close();

    partDone('reload');
    await checkStorageRefused(browser, url);
    partDone('storageRefused');
    await checkMultisampled(browser, url);
    partDone('multisampled');

    // The network gone: the page still starts, with the same saves.
    server.kill();
    await sleep(300);
    const offline = await visit(browser, url);
    figures.offlineLobbySeconds = offline.lobbySeconds;
    const offlineProfile = await offline.game.profile();
    if (JSON.stringify(offlineProfile) !== JSON.stringify(played)) fail('offline, the profile differs: ' + JSON.stringify([played, offlineProfile]));
    await offline.page.close();

    partDone('offline');
    await checkDamagedSave(browser, url);
    partDone('damagedSave');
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

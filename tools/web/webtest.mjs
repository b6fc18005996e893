// make web-test: the browser build in headless Chromium, driven through the DevTools protocol.
//   node webtest.mjs WEB_DIR OUT_DIR
// Checks, on a phone (touch, device pixel ratio 3): held upright (390 x 844) the page shows its turn screen with
// the game laid out for the turned phone behind it; on its side (844 x 390) the desktop; on an old install a
// tap on the server icon starts the server and its click the page's sound; the installable app's manifest and
// icons; the service worker's registration; a reload keeps data_server.json; turned upright mid-game the game
// pauses and comes back as it was; with the network off a reload starts from the offline copy, keeps the saves
// and plays a short path by touch (an error window closed, a mini-game opened and closed); a page without
// IndexedDB runs and says once that progress will not be kept. Screenshots of each screen go to OUT_DIR.
// Prints the figures (sizes, time to the first frame, idle CPU) without judging them.
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { readFileSync, statSync, existsSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { gzipSync } from 'node:zlib';
import path from 'node:path';

const [webDir, outDir] = process.argv.slice(2);
const require = createRequire(path.join(outDir, 'node') + '/');
const { chromium } = require('playwright-core');
mkdirSync(outDir, { recursive: true });

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
                '.png': 'image/png' };
// The network can be cut: every request that still reaches the server then is counted and dropped.
const network = { up: true, reachedWhileDown: [] };
const server = createServer((req, res) => {
  if (!network.up) {
    // The browser asks for a newer service worker on each visit, past any page's offline state, and keeps
    // the one it has when that fails: not something the page needs.
    if (req.url !== '/sw.js') network.reachedWhileDown.push(req.url);
    req.socket.destroy();
    return;
  }
  const name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  const file = path.join(webDir, name === '/' ? 'index.html' : name);
  if (!file.startsWith(webDir) || !existsSync(file) || !statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                       'Cache-Control': 'no-store' });
  res.end(readFileSync(file));
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const url = `http://127.0.0.1:${server.address().port}/`;

const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--use-gl=angle', '--use-angle=swiftshader',
              '--enable-unsafe-swiftshader'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM, headless: true, args });

let failures = 0;
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
};
const figures = [];
const figure = (line) => figures.push(line);

// The page's automation dump: every node with its path, activity and on-screen rectangle (pixels).
const dump = async (page) => JSON.parse(await page.evaluate(() => UTF8ToString(Module._sitter_dump())));
const nodesOf = (tree) => {
  const all = [];
  const walk = (n) => { all.push(n); (n.children || []).forEach(walk); };
  (Array.isArray(tree) ? tree : tree.nodes || tree.roots || [tree]).forEach(walk);
  return all.length > 1 ? all : (tree.nodes || all);
};
const find = (tree, name) => nodesOf(tree).filter((n) => n.name === name);
const activeNamed = (tree, name) => find(tree, name).some((n) => n.active);
const firstFrame = (page, timeout = 20000) =>
  page.waitForFunction(() => typeof Module !== 'undefined' && Module.firstFrameMs !== undefined, null, { timeout });
const readData = (page, name) => page.evaluate((n) => {
  const p = '/data/' + n;
  return FS.analyzePath(p).exists ? FS.readFile(p, { encoding: 'utf8' }) : null;
}, name);
const stored = (page) => page.waitForFunction(() => !Module.sitterStorage.busy && !Module.sitterStorage.again);
const waitFor = async (page, test, timeout = 15000) => {
  const end = Date.now() + timeout;
  for (;;) {
    const tree = await dump(page);
    if (test(tree)) return true;
    if (Date.now() > end) return false;
    await page.waitForTimeout(100);
  }
};
// An old install: the preferences of an earlier version, put in the data folder before the game starts.
// A start after the tab's session storage was given "returnToError" finds the running server with one error
// saved, as a player coming back to a fault would (the flag is used once).
const oldInstall = () => {
  window.Module = window.Module || {};
  window.Module.onDataReady = () => {
    if (!FS.analyzePath('/data/prefs.json').exists) FS.writeFile('/data/prefs.json', '{"Version": "2.34"}');
    if (sessionStorage.getItem('returnToError') && FS.analyzePath('/data/data_server.json').exists) {
      sessionStorage.removeItem('returnToError');
      const server = JSON.parse(FS.readFile('/data/data_server.json', { encoding: 'utf8' }));
      server.errors = [{ id: 4, x: 0, y: 0 }];
      FS.writeFile('/data/data_server.json', JSON.stringify(server));
    }
  };
};
// The page's points are a third of the canvas's pixels.
const kPoint = 1 / 3;
// A finger on a node: the middle of the area a press reaches.
const tap = async (page, node) => {
  const r = node.touch || node.rect;
  await page.touchscreen.tap((r[0] + r[2] / 2) * kPoint, (r[1] + r[3] / 2) * kPoint);
};
// The active nodes named `name` inside a node named `parent` (the dump lists every node with its path).
const activeIn = (tree, parent, name) => nodesOf(tree).filter((n) => n.active && n.name === name &&
  (n.path || '').split('/').slice(0, -1).includes(parent));
// Where the player's fingers go: every active control's name and touch area (what moves by itself, a chart's
// line, a ticking clock, is left out).
const layoutOf = (tree) => nodesOf(tree).filter((n) => n.active && n.touch).map((n) => `${n.name}@${n.touch.join(',')}`)
  .join(' ');
// The page's turn screen covers the whole page and the game's canvas is hidden.
const turnScreenShown = (page) => page.evaluate(() => {
  const turn = document.getElementById('turn');
  const r = turn.getBoundingClientRect();
  return getComputedStyle(turn).display !== 'none' && r.width >= innerWidth && r.height >= innerHeight &&
         getComputedStyle(Module.canvas).visibility === 'hidden' && turn.textContent.includes('Turn your phone');
});
const canvasPixels = (page) => page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
// Width and height of a PNG file's picture.
const pngSize = (bytes) => bytes.subarray(1, 4).toString() === 'PNG' ? [bytes.readUInt32BE(16), bytes.readUInt32BE(20)]
  : null;

try {
  // Sizes as a server sends them compressed.
  let total = 0;
  for (const name of ['serversitter.wasm', 'serversitter.data', 'serversitter.js', 'index.html']) {
    const raw = readFileSync(path.join(webDir, name));
    const packed = gzipSync(raw, { level: 9 }).length;
    if (name !== 'index.html' && name !== 'serversitter.js') total += packed;
    figure(`size ${name}: ${(raw.length / 1048576).toFixed(2)} MB, ${(packed / 1048576).toFixed(2)} MB gzipped`);
  }
  figure(`size wasm + data gzipped: ${(total / 1048576).toFixed(2)} MB (aim: under 4 MB)`);

  // A phone held upright, touch and a dense screen: the page asks to turn it, the game waits behind laid out
  // for the turned phone.
  const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                           hasTouch: true, isMobile: true });
  await phone.addInitScript(oldInstall);
  const page = await phone.newPage();
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => logs.push('pageerror: ' + e.message + ' ' + (e.stack || '').split('\n').slice(0, 4).join(' | ')));
  await page.goto(url);
  await firstFrame(page);
  const ms = await page.evaluate(() => Module.firstFrameMs);
  figure(`first frame: ${ms.toFixed(0)} ms after navigation (aim: under 1000 ms on localhost)`);
  check(await turnScreenShown(page), 'held upright the page shows the turn screen');
  let canvas = await canvasPixels(page);
  check(canvas[0] === 844 * 3 && canvas[1] === 390 * 3,
        `held upright the game is laid out for the turned phone (${canvas.join(' x ')})`);
  await page.screenshot({ path: path.join(outDir, 'turn_390x844.png') });

  // Turned on its side: the desktop, at the screen's pixels.
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(300);
  check(!(await turnScreenShown(page)), 'turned on its side the turn screen goes');
  canvas = await canvasPixels(page);
  check(canvas[0] === 844 * 3 && canvas[1] === 390 * 3, `the canvas has the screen's pixels (${canvas.join(' x ')})`);
  let tree = await dump(page);
  const icon = find(tree, 'OnBtnServer').find((n) => n.active);
  check(!!icon, 'the first frame shows the desktop with the server icon');
  await page.screenshot({ path: path.join(outDir, 'desktop_844x390.png') });

  // Idle: a still desktop, measured by the page's own task time.
  const cdp = await phone.newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.waitForTimeout(1500);
  const metric = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics
    .map((m) => [m.name, m.value]));
  const before = await metric();
  await page.waitForTimeout(5000);
  const after = await metric();
  const busy = (after.TaskDuration - before.TaskDuration) / (after.Timestamp - before.Timestamp);
  figure(`idle CPU of the tab on a still desktop: ${(busy * 100).toFixed(1)} % of one core`);

  // The installable app: the manifest as Chromium reads it, its icons, the service worker.
  const manifest = await cdp.send('Page.getAppManifest');
  check(manifest.errors.length === 0 && manifest.url.endsWith('/manifest.webmanifest'),
        `the page names its manifest, read without errors (${manifest.errors.map((e) => e.message).join('; ')})`);
  const app = JSON.parse(manifest.data || '{}');
  check(app.display === 'fullscreen' && app.orientation === 'landscape' && app.name === 'Server Sitter' &&
        app.start_url === './', `the manifest asks for full screen and landscape (${app.display}, ${app.orientation})`);
  const icons = (app.icons || []).map((i) => {
    const file = path.join(webDir, i.src);
    const size = existsSync(file) ? pngSize(readFileSync(file)) : null;
    return { ...i, drawn: size ? size.join('x') : 'missing' };
  });
  for (const want of ['192x192 any', '512x512 any', '512x512 maskable']) {
    const [sizes, purpose] = want.split(' ');
    check(icons.some((i) => i.sizes === sizes && i.drawn === sizes && i.purpose === purpose),
          `the manifest has a ${want} icon of that size`);
  }
  const registered = await page.evaluate(() => navigator.serviceWorker.ready.then((r) => !!r.active)
    .catch(() => false));
  check(registered, 'the service worker is registered and active');

  if (icon) {
    // A finger on the icon.
    await tap(page, icon);
    check(await waitFor(page, (t) => activeNamed(t, 'ServerBackgroundRun')), 'a tap on the server icon starts the server');
    // The tap's click is the page's first sound: it makes SDL's audio context, which a touch lets run.
    const audio = await page.evaluate(() => {
      const c = Module['SDL2'] && Module['SDL2'].audioContext;
      return c ? c.state : 'none';
    });
    check(audio === 'running', `the tap's click starts the page's sound (audio context: ${audio})`);
  }
  check(await page.waitForFunction(() => FS.analyzePath('/data/data_server.json').exists, null, { timeout: 15000 })
    .then(() => true, () => false), 'data_server.json is written');
  // The boot sequence ends with the server running; then it is stored.
  await page.waitForTimeout(9000);
  await stored(page);
  const saved = await readData(page, 'data_server.json');
  await page.reload();
  await firstFrame(page);
  const back = await readData(page, 'data_server.json');
  check(saved !== null && back !== null && JSON.parse(back).hasRecord === true,
        'a reload keeps data_server.json');
  check(saved !== null && back !== null && JSON.parse(back).serverStartDate === JSON.parse(saved).serverStartDate,
        'the reloaded data_server.json is the one saved');
  check(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the reloaded page runs under the service worker');

  check(await waitFor(page, (t) => activeNamed(t, 'ServerBackgroundRun')), 'after the reload the server window shows');
  await page.screenshot({ path: path.join(outDir, 'server_844x390.png') });

  // The network off: the page, the game and its assets come from the offline copy; the saves stay.
  await stored(page);
  const kept = await readData(page, 'data_server.json');
  await phone.setOffline(true);
  network.up = false;
  await page.reload();
  const offlineStart = await firstFrame(page).then(() => true, () => false);
  check(offlineStart, 'with the network off a reload starts the game');
  const offlineData = offlineStart ? await readData(page, 'data_server.json') : null;
  check(offlineData !== null && kept !== null && JSON.parse(offlineData).serverStartDate === JSON.parse(kept).serverStartDate,
        'with the network off the reload keeps data_server.json');

  // Still offline, the player comes back to a fault: a short path by touch.
  await page.evaluate(() => sessionStorage.setItem('returnToError', '1'));
  await page.reload();
  await firstFrame(page);
  check(await waitFor(page, (t) => activeIn(t, 'ErrorMessage', 'Close').length > 0),
        'offline, the server window opens with the saved error window');
  await page.waitForTimeout(1000);
  await page.screenshot({ path: path.join(outDir, 'error_844x390.png') });
  tree = await dump(page);
  const ok = activeIn(tree, 'ErrorMessage', 'Close')[0];
  if (ok) await tap(page, ok);
  check(await waitFor(page, (t) => !activeNamed(t, 'ErrorMessage')), 'a tap on the error window\'s OK closes it');
  tree = await dump(page);
  const mines = find(tree, 'OnBtnMineSweeper').find((n) => n.active);
  if (mines) await tap(page, mines);
  check(await waitFor(page, (t) => activeNamed(t, 'UIMiniGameMineSweeper')), 'a tap on Mine Sweeper opens its window');
  await page.waitForTimeout(1000);
  await page.screenshot({ path: path.join(outDir, 'minesweeper_844x390.png') });

  // Turned upright mid-game: the turn screen, the game paused (a running mini-game ticks every frame; held
  // upright no frame runs) and laid out as it was; turned back, it goes on as it was.
  const shown = await dump(page);
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForTimeout(300);
  const upright = await dump(page);
  await page.waitForTimeout(1500);
  const stillUpright = await dump(page);
  check(await turnScreenShown(page), 'turned upright mid-game the page shows the turn screen');
  check(stillUpright.frame === upright.frame,
        `held upright the game is paused (frames ${shown.frame}, then ${upright.frame} -> ${stillUpright.frame})`);
  canvas = await canvasPixels(page);
  check(canvas[0] === 844 * 3 && canvas[1] === 390 * 3, `held upright the canvas keeps its size (${canvas.join(' x ')})`);
  await page.screenshot({ path: path.join(outDir, 'turn_midgame_390x844.png') });
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(500);
  const turnedBack = await dump(page);
  check(!(await turnScreenShown(page)) && turnedBack.frame > stillUpright.frame + 5,
        `turned back the game runs on (frames ${stillUpright.frame} -> ${turnedBack.frame})`);
  check(layoutOf(turnedBack) === layoutOf(shown) && activeNamed(turnedBack, 'UIMiniGameMineSweeper'),
        'turned back the game is laid out as it was, Mine Sweeper still open');
  tree = await dump(page);
  const close = activeIn(tree, 'UIMiniGameMineSweeper', 'OnClose')[0];
  if (close) await tap(page, close);
  check(await waitFor(page, (t) => !activeNamed(t, 'UIMiniGameMineSweeper') && activeNamed(t, 'ServerBackgroundRun')),
        'a tap on its close button closes it and the server window is back');
  // The closed error stays closed in the offline saves.
  await page.waitForTimeout(500);
  await stored(page);
  await page.reload();
  await firstFrame(page);
  const afterPath = await readData(page, 'data_server.json');
  check(afterPath !== null && JSON.parse(afterPath).errors.length === 0, 'offline, the closed error stays closed after a reload');
  check(network.reachedWhileDown.length === 0,
        `with the network off nothing reached the network (${network.reachedWhileDown.join(' ')})`);
  network.up = true;
  await phone.setOffline(false);
  check(!logs.some((l) => l.startsWith('pageerror')), `no script errors on the page${
    logs.filter((l) => l.startsWith('pageerror')).map((l) => ': ' + l).join('')}`);
  await phone.close();

  // Installability as Chromium judges it for an ordinary profile (the test's contexts are private ones,
  // which can't install anything).
  const profile = mkdtempSync(path.join(tmpdir(), 'sitter-web-profile-'));
  const installing = await chromium.launchPersistentContext(profile, { executablePath: process.env.CHROMIUM,
    headless: true, args, viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  try {
    const page3 = installing.pages()[0] || await installing.newPage();
    await page3.goto(url);
    await firstFrame(page3);
    await page3.evaluate(() => navigator.serviceWorker.ready);
    const cdp3 = await installing.newCDPSession(page3);
    const errors = (await cdp3.send('Page.getInstallabilityErrors')).installabilityErrors;
    check(errors.length === 0, `Chromium finds the page installable (${errors.map((e) => e.errorId).join(', ')})`);
  } finally {
    await installing.close();
    rmSync(profile, { recursive: true, force: true });
  }

  // A browser without IndexedDB: the game runs and says once that progress will not be kept.
  const bare = await browser.newContext({ viewport: { width: 844, height: 390 } });
  await bare.addInitScript(() => { Object.defineProperty(window, 'indexedDB', { value: undefined }); });
  const page2 = await bare.newPage();
  const logs2 = [];
  page2.on('console', (m) => logs2.push(m.text()));
  page2.on('pageerror', (e) => logs2.push('pageerror: ' + e.message));
  await page2.goto(url);
  const ran = await firstFrame(page2).then(() => true, () => false);
  check(ran, 'without IndexedDB the first frame still shows');
  await page2.waitForTimeout(1000);
  const told = logs2.filter((l) => l.includes('progress will not be kept')).length;
  check(told === 1, `without IndexedDB the log says once that progress will not be kept (${told} times)`);
  // A desktop browser's window narrower than tall is no phone held upright: the game follows it.
  await page2.setViewportSize({ width: 600, height: 800 });
  await page2.waitForFunction(() => Module.canvas.width === 600 && Module.canvas.height === 800, null,
                              { timeout: 5000 }).catch(() => {});
  const narrow = await canvasPixels(page2);
  check(!(await turnScreenShown(page2)) && narrow[0] === 600 && narrow[1] === 800,
        `a narrow desktop window shows the game, no turn screen (${narrow.join(' x ')})`);
  check(!logs2.some((l) => l.startsWith('pageerror')), 'without IndexedDB no script errors');
  await bare.close();
} catch (e) {
  check(false, `the check ran to its end (${e.message})`);
} finally {
  await browser.close();
  server.close();
}
for (const line of figures) console.log(line);
console.log(failures ? `web-test: ${failures} failed` : 'web-test: all passed');
process.exit(failures ? 1 : 0);

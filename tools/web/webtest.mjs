// make web-test: the browser build in headless Chromium, driven through the DevTools protocol.
//   node webtest.mjs WEB_DIR OUT_DIR
// Checks: the first frame shows; on an old install a tap on the server icon starts the server and its click
// the page's sound; a reload keeps data_server.json; a page without IndexedDB runs and says once that progress will not be kept;
// screenshots of the desktop on a phone held upright (390 x 844) and on its side (844 x 390).
// Prints the figures (sizes, time to the first frame, idle CPU) without judging them.
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { readFileSync, statSync, existsSync, mkdirSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import path from 'node:path';

const [webDir, outDir] = process.argv.slice(2);
const require = createRequire(path.join(outDir, 'node') + '/');
const { chromium } = require('playwright-core');
mkdirSync(outDir, { recursive: true });

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
const server = createServer((req, res) => {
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
const oldInstall = () => {
  window.Module = window.Module || {};
  window.Module.onDataReady = () => {
    if (!FS.analyzePath('/data/prefs.json').exists) FS.writeFile('/data/prefs.json', '{"Version": "2.34"}');
  };
};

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

  // A phone held upright, touch and a dense screen.
  const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                           hasTouch: true, isMobile: true });
  await phone.addInitScript(oldInstall);
  const page = await phone.newPage();
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => logs.push('pageerror: ' + e.message));
  await page.goto(url);
  await firstFrame(page);
  const ms = await page.evaluate(() => Module.firstFrameMs);
  figure(`first frame: ${ms.toFixed(0)} ms after navigation (aim: under 1000 ms on localhost)`);
  let tree = await dump(page);
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(canvas[0] === 390 * 3 && canvas[1] === 844 * 3, `the canvas has the screen's pixels (${canvas.join(' x ')})`);
  const icon = find(tree, 'OnBtnServer').find((n) => n.active);
  check(!!icon, 'the first frame shows the desktop with the server icon');
  await page.screenshot({ path: path.join(outDir, 'desktop_390x844.png') });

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

  if (icon) {
    // A finger on the icon: the rectangle is in canvas pixels, the tap in page points.
    const r = icon.rect;
    const k = 1 / 3;
    await page.touchscreen.tap((r[0] + r[2] / 2) * k, (r[1] + r[3] / 2) * k);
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

  // On its side.
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForFunction(() => Module.canvas.width === 844 * 3 && Module.canvas.height === 390 * 3, null,
                             { timeout: 5000 }).catch(() => {});
  await page.waitForTimeout(500);
  const turned = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(turned[0] === 844 * 3 && turned[1] === 390 * 3, `the canvas follows the turned phone (${turned.join(' x ')})`);
  await page.screenshot({ path: path.join(outDir, 'desktop_844x390.png') });
  check(!logs.some((l) => l.startsWith('pageerror')), 'no script errors on the page');
  await phone.close();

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

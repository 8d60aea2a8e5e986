// Measures the browser site in headless chromium and prints figures; asserts nothing:
// - start-up: the timeline from navigation to the main window drawn (the wasm arrived, the last script, the
//   page parsed, the program's start, its splash drawn, its main window made and drawn), medians of 9 fresh
//   loads, beside the same for the peer (the puzzle collection's "guess", built from Debian's source with the
//   same emcc at -Oz, on its own page, by bench/web_peer.sh), a floor page (an empty page of the same
//   toolchain that draws one canvas, which this builds with emcc) and the floor page as the game starts
//   (floor+1: a first picture drawn and shown alone for its frame, then a second), in one interleaved run
//   from the same server, and the ratios;
// - the bytes and requests one page load transfers at 1x and at 2x (devicePixelRatio 2), and the peer's;
// - the drawing time of each victory effect's ticks.
// Usage (after scripts/build, scripts/build-web and tests/web/install-driver): node bench/web_bench.mjs
// HC_SITE_DIR and HC_SERVE choose another site and server module (to measure an older build); HC_SITE_BEFORE
// adds an older build's site to the same interleaved run; HC_BENCH_LOADS sets the loads of each page;
// HC_BENCH_SLOWDOWN=N runs every page on a processor N times slower, as a phone's (Chromium's throttling).
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { guess, launch, open, reference, started } from '../tests/web/driver.mjs';

const root = new URL('..', import.meta.url).pathname;
const site = resolve(process.env.HC_SITE_DIR || join(root, 'build-web/site'));
const { serve } = await import(pathToFileURL(resolve(process.env.HC_SERVE || join(root, 'packaging/web/serve.mjs'))));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kb = (n) => `${(n / 1024).toFixed(1)} KiB`;

// The floor page: Emscripten's runtime and a main() that fills one canvas, shown at the next frame; with
// ?splash, it first fills it with another colour and waits for that frame, as the game's splash is shown.
function buildFloor(dir) {
  mkdirSync(dir, { recursive: true });
  writeFileSync(join(dir, 'floor.c'), `#include <emscripten.h>
EM_JS(void, draw, (), {
  const fill = (colour) => {
    const c = document.getElementById("c").getContext("2d");
    c.fillStyle = colour;
    c.fillRect(0, 0, 320, 350);
  };
  const drawn = () => requestAnimationFrame(() => performance.mark("floor-drawn"));
  if (location.search !== "?splash") {
    fill("#008080");
    drawn();
    return;
  }
  // As the game starts: a first picture drawn and shown alone for its frame, then the second.
  fill("#c0c0c0");
  requestAnimationFrame(() => performance.mark("floor-first"));
  requestAnimationFrame(() => setTimeout(() => {
    fill("#008080");
    performance.mark("floor-made");
    drawn();
  }, 0));
});
int main(void) { draw(); return 0; }
`);
  execFileSync('emcc', ['-Oz', '-sENVIRONMENT=web', join(dir, 'floor.c'), '-o', join(dir, 'floor.js')],
               { stdio: 'inherit', env: { ...process.env, NODE_PATH: '/usr/share/nodejs' } });
  rmSync(join(dir, 'floor.c'));
  writeFileSync(join(dir, 'index.html'), `<!DOCTYPE html>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'self'; script-src 'self' 'wasm-unsafe-eval'">
<title>floor</title>
<canvas id="c" width="320" height="350"></canvas>
<script src="floor.js"></script>
`);
}

// The peer: the puzzle collection's code-breaking game, built from Debian's source with the same emcc, on its
// own page (bench/web_peer.sh builds it into the build folder once).
const peer = resolve(process.env.HC_PEER_DIR || join(root, 'build-bench/peer'));
execFileSync(join(root, 'bench/web_peer.sh'), [peer], { stdio: 'inherit' });

// The site, the peer and the floor page in one folder, so that one server sends them all.
const folder = mkdtempSync(join(tmpdir(), 'hc-bench-'));
cpSync(site, folder, { recursive: true, preserveTimestamps: true });
buildFloor(join(folder, 'floor'));
execFileSync('/usr/bin/python3', [join(root, 'tools/site/precompress.py'), join(folder, 'floor')]);
cpSync(join(peer, 'site'), join(folder, 'peer'), { recursive: true });
// HC_SITE_BEFORE: an older build of the site, measured beside this one in the same run.
const before = process.env.HC_SITE_BEFORE && resolve(process.env.HC_SITE_BEFORE);
if (before) cpSync(before, join(folder, 'before'), { recursive: true, preserveTimestamps: true });
execFileSync('/usr/bin/python3', [join(root, 'tools/site/precompress.py'), join(folder, 'peer')]);
const browser = await launch();
const server = await serve(folder);
const origin = `http://127.0.0.1:${server.address().port}`;

const slowdown = Number(process.env.HC_BENCH_SLOWDOWN || 1);

// Each load in a fresh context: nothing cached, no service worker.
async function fresh(options = {}) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 720 }, serviceWorkers: 'block',
                                             ...options });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  if (slowdown > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  return page;
}

// The peer's page says nothing of its start, so the benchmark watches it: its program starts as Emscripten
// runs its pre-run functions, and its board is made when the first picture is copied onto the page's canvas.
const watchPeer = () => {
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (m) => {
      if (m && !m.hcWatched) {
        m.hcWatched = true;
        m.preRun = [() => performance.mark('peer-start'), ...[].concat(m.preRun || [])];
      }
      module = m;
    },
  });
  const drawImage = CanvasRenderingContext2D.prototype.drawImage;
  CanvasRenderingContext2D.prototype.drawImage = function (...args) {
    if (this.canvas.id === 'puzzlecanvas' && !performance.getEntriesByName('peer-made').length) {
      performance.mark('peer-made');
      requestAnimationFrame(() => performance.mark('peer-drawn'));
    }
    return drawImage.apply(this, args);
  };
};

// The game's splash is drawn and shown alone for its frame before the main window is made: the benchmark
// marks that frame, the first the game draws.
const watchSplash = () => {
  new MutationObserver((changes, observer) => {
    const shown = [...document.querySelectorAll('.hc-window:not([hidden]) .hc-title')];
    if (!shown.some((title) => title.textContent === 'SplashScreen')) return;
    observer.disconnect();
    requestAnimationFrame(() => performance.mark('hc-splash-drawn'));
  }).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['hidden'] });
};

// The pages, each with its marks: the program's start, its first window drawn where that is not the main
// one, its main window made, and that window drawn (the next frame).
const pages = {
  game: { url: '/', start: 'hc-program-start', first: 'hc-splash-drawn', made: 'hc-main-window',
          drawn: 'hc-main-window-drawn', init: watchSplash },
  peer: { url: '/peer/guess.html', start: 'peer-start', made: 'peer-made', drawn: 'peer-drawn', init: watchPeer },
  floor: { url: '/floor/index.html', drawn: 'floor-drawn' },
  'floor+1': { url: '/floor/index.html?splash', first: 'floor-first', made: 'floor-made', drawn: 'floor-drawn' },
};
if (before) pages.before = { ...pages.game, url: '/before/index.html' };
const steps = ['wasm', 'script', 'parsed', 'start', 'first', 'made', 'drawn'];
const stepNames = { wasm: 'wasm arrived', script: 'last script', parsed: 'DOMContentLoaded', start: 'program start',
                    first: 'splash drawn', made: 'main window made', drawn: 'drawn' };

// Waits for the page's mark by an observer of the page's own, which costs the page nothing while it starts
// (a polling wait would run the driver's script in it, in the middle of the start).
function drawnOn(page, mark) {
  return page.evaluate((m) => new Promise((resolve, reject) => {
    const seen = () => performance.getEntriesByName(m).length > 0;
    if (seen()) { resolve(); return; }
    new PerformanceObserver((list, observer) => {
      if (!seen()) return;
      observer.disconnect();
      resolve();
    }).observe({ type: 'mark', buffered: true });
    setTimeout(() => reject(new Error(m + ' not seen')), 15000);
  }), mark);
}

// One load's timeline, in ms from navigation: the program's wasm arrived, the last script before the drawing
// arrived, the page parsed, and the marks.
async function timeline(which) {
  const { url, init, ...marks } = pages[which];
  const page = await fresh();
  if (init) await page.addInitScript(init);
  await page.goto(origin + url, { waitUntil: 'commit' });
  await drawnOn(page, marks.drawn);
  const times = await page.evaluate((marks) => {
    const at = (name) => name && performance.getEntriesByName(name)[0]?.startTime;
    const drawn = at(marks.drawn);
    const arrived = (pattern) => Math.max(...performance.getEntriesByType('resource')
      .filter((r) => pattern.test(new URL(r.name).pathname) && r.responseEnd <= drawn).map((r) => r.responseEnd));
    return { wasm: arrived(/\.wasm$/), script: arrived(/\.js$/),
             parsed: performance.getEntriesByType('navigation')[0].domContentLoadedEventStart,
             start: at(marks.start), first: at(marks.first), made: at(marks.made), drawn };
  }, marks);
  await page.context().close();
  return times;
}

// Interleaved, so that whatever else the machine does falls on all the pages alike; each round starts at
// the next page, as the first load after another page's comes out a little slower or faster.
const loads = Number(process.env.HC_BENCH_LOADS || 9);
const order = Object.keys(pages);
const runs = Object.fromEntries(order.map((which) => [which, []]));
for (const which of order) await timeline(which);
for (let run = 0; run < loads; ++run)
  for (let k = 0; k < order.length; ++k) {
    const which = order[(run + k) % order.length];
    runs[which].push(await timeline(which));
  }
const medianOf = (which, step) => {
  const xs = runs[which].map((t) => t[step]).filter(Number.isFinite);
  return xs.length ? median(xs) : NaN;
};
const cell = (x) => (Number.isFinite(x) ? x.toFixed(1) : '-').padStart(8);
console.log(`start-up, ms from navigation, medians of ${loads} fresh loads each (cache disabled, no service worker` +
            `${slowdown > 1 ? `, a processor ${slowdown} times slower` : ''}):`);
console.log(`  ${''.padEnd(18)}${order.map((w) => w.padStart(8)).join('')}`);
for (const step of steps)
  console.log(`  ${stepNames[step].padEnd(18)}${order.map((w) => cell(medianOf(w, step))).join('')}`);
const drawn = runs.game.map((t) => t.drawn);
console.log(`game drawn: min ${Math.min(...drawn).toFixed(1)}, max ${Math.max(...drawn).toFixed(1)} ms`);
console.log(`ratio to the peer:       ${(medianOf('game', 'drawn') / medianOf('peer', 'drawn')).toFixed(2)}`);
console.log(`ratio to the floor page: ${(medianOf('game', 'drawn') / medianOf('floor', 'drawn')).toFixed(2)}`);
console.log(`floor+1 to the peer:     ${(medianOf('floor+1', 'drawn') / medianOf('peer', 'drawn')).toFixed(2)}`);
if (before) console.log(`ratio of the older build to the peer: ${(medianOf('before', 'drawn') / medianOf('peer', 'drawn')).toFixed(2)}`);
console.log(`of which the program's own start: ${(medianOf('game', 'made') - medianOf('game', 'start')).toFixed(1)} ms` +
            ` (the peer's ${(medianOf('peer', 'made') - medianOf('peer', 'start')).toFixed(1)} ms)`);

// The main window's build after the splash's frame, and its whole start, each load's own span (steps' medians
// taken apart mix loads, and their difference is noisier than the span's median).
const spanOf = (which, from, to) => median(runs[which].map((t) => t[to] - t[from]).filter(Number.isFinite));
for (const which of ['game', 'before'].filter((w) => pages[w]))
  console.log(`${which}: splash drawn to main window made ${spanOf(which, 'first', 'made').toFixed(1)} ms, ` +
              `program start to drawn ${spanOf(which, 'start', 'drawn').toFixed(1)} ms (medians of each load's span)`);

// What one load transfers: each response's body as sent (compressed when the server compresses) and
// unpacked, with the headers.
for (const [which, scale] of [['game', 1], ['game', 2], ['peer', 1]]) {
  const page = await fresh({ deviceScaleFactor: scale });
  if (pages[which].init) await page.addInitScript(pages[which].init);
  const responses = [];
  page.on('response', (r) => responses.push(r));
  await page.goto(origin + pages[which].url, { waitUntil: 'commit' });
  await drawnOn(page, pages[which].drawn);
  let sent = 0, raw = 0, headers = 0;
  const rows = [];
  for (const r of responses) {
    const sizes = await r.request().sizes();
    const name = decodeURIComponent(new URL(r.url()).pathname.slice(1)) || 'index.html';
    // Unpacked: the file itself.
    const body = statSync(join(folder, name)).size;
    sent += sizes.responseBodySize;
    headers += sizes.responseHeadersSize;
    raw += body;
    rows.push(`  ${name.padEnd(28)} ${String(sizes.responseBodySize).padStart(8)} B sent ` +
              `${String(body).padStart(8)} B raw  ${r.headers()['content-encoding'] || ''}`);
  }
  if ((which === 'game' && scale === 1) || process.env.HC_BENCH_FILES) console.log(rows.join('\n'));
  console.log(`${which} ${scale}x page: ${responses.length} requests, ${kb(sent)} sent (${sent} B), ${kb(raw)} raw (${raw} B), ` +
              `${kb(headers)} of headers`);
  await page.context().close();
}

// Each effect: seeds whose win the Qt reference says shows it.
const names = { 1: 'ring', 2: 'sweep', 3: 'dissolve', 4: 'slide' };
const seen = new Set();
// HC_BENCH_EFFECTS=0 leaves the effects out.
for (let seed = 1; process.env.HC_BENCH_EFFECTS !== '0' && seen.size < 4 && seed < 200; ++seed) {
  const ref = reference(join(root, 'build/bin/hc-pixel-reference'), join(root, 'resources/runtime'), seed);
  if (seen.has(ref.effect)) continue;
  seen.add(ref.effect);
  const page = await open(browser, origin, { seed });
  await started(page);
  for (const code of ref.guesses) await guess(page, code);
  await page.evaluate(() => { window.hcTickTimes = []; });
  await page.waitForTimeout(5000);
  // The effect's ticks are the ones that draw; the idle ticks after it take next to nothing (the page's
  // clock counts in steps of 0.1 ms).
  const ticks = (await page.evaluate(() => window.hcTickTimes)).filter((t) => t >= 0.1);
  console.log(`${names[ref.effect].padEnd(9)} drawing ticks: median ${median(ticks).toFixed(2)} ms, ` +
              `worst ${Math.max(...ticks).toFixed(2)} ms over ${ticks.length} ticks`);
  await page.context().close();
}
await browser.close();
server.close();
if (!process.env.HC_BENCH_KEEP) rmSync(folder, { recursive: true, force: true });

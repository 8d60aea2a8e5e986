// Measures the browser site in headless chromium and prints figures; asserts nothing:
// - start-up: the time from navigation to the main window drawn, median of 10 loads, beside the same time
//   for a floor page (an empty page of the same toolchain that draws one canvas, which this builds with
//   emcc), both from the same server, and their ratio;
// - the bytes one page load transfers at 1x and at 2x (devicePixelRatio 2), as sent and unpacked;
// - the drawing time of each victory effect's ticks.
// Usage (after scripts/build, scripts/build-web and tests/web/install-driver): node bench/web_bench.mjs
// HC_SITE_DIR and HC_SERVE choose another site and server module (to measure an older build).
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

// The floor page: Emscripten's runtime and a main() that fills one canvas, shown at the next frame.
function buildFloor(dir) {
  mkdirSync(dir, { recursive: true });
  writeFileSync(join(dir, 'floor.c'), `#include <emscripten.h>
EM_JS(void, draw, (), {
  const c = document.getElementById("c").getContext("2d");
  c.fillStyle = "#008080";
  c.fillRect(0, 0, 320, 350);
  requestAnimationFrame(() => performance.mark("floor-drawn"));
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

// The site and the floor page in one folder, so that one server sends both.
const folder = mkdtempSync(join(tmpdir(), 'hc-bench-'));
cpSync(site, folder, { recursive: true, preserveTimestamps: true });
buildFloor(join(folder, 'floor'));
execFileSync('/usr/bin/python3', [join(root, 'tools/site/precompress.py'), join(folder, 'floor')]);
const browser = await launch();
const server = await serve(folder);
const origin = `http://127.0.0.1:${server.address().port}`;

// The time of a mark from the page's navigation, in ms.
async function timeTo(url, mark) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 720 } });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction((m) => performance.getEntriesByName(m).length > 0, mark, { timeout: 15000 });
  const t = await page.evaluate((m) => performance.getEntriesByName(m)[0].startTime, mark);
  await context.close();
  return t;
}

// The game's load: to the main window drawn, and the part of it the program's own start takes (from its
// instance made to its main window shown).
async function gameTimes(url) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 720 } });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('hc-main-window-drawn').length > 0, null,
                             { timeout: 15000 });
  const [drawn, start, main] = await page.evaluate(() => ['hc-main-window-drawn', 'hc-program-start',
    'hc-main-window'].map((m) => performance.getEntriesByName(m)[0].startTime));
  await context.close();
  return [drawn, main - start];
}

const floor = [];
const game = [];
const program = [];
await timeTo(origin + '/floor/index.html', 'floor-drawn');
await gameTimes(origin + '/');
for (let run = 0; run < 10; ++run) {
  floor.push(await timeTo(origin + '/floor/index.html', 'floor-drawn'));
  const [drawn, own] = await gameTimes(origin + '/');
  game.push(drawn);
  program.push(own);
}
const range = (xs) => `median ${median(xs).toFixed(1)} ms (min ${Math.min(...xs).toFixed(1)}, ` +
                      `max ${Math.max(...xs).toFixed(1)}, 10 loads)`;
console.log(`floor page drawn:               ${range(floor)}`);
console.log(`navigation to main window drawn: ${range(game)}`);
console.log(`ratio to the floor page:         ${(median(game) / median(floor)).toFixed(2)}`);
console.log(`of which the program's own start: ${range(program)}`);

// What one load transfers: each response's body as sent (compressed when the server compresses) and
// unpacked, with the headers.
for (const scale of [1, 2]) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 720 }, deviceScaleFactor: scale });
  const page = await context.newPage();
  const responses = [];
  page.on('response', (r) => responses.push(r));
  await page.goto(origin + '/');
  await page.waitForFunction(() => performance.getEntriesByName('hc-main-window-drawn').length > 0);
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
  if (scale === 1 || process.env.HC_BENCH_FILES) console.log(rows.join('\n'));
  console.log(`${scale}x page: ${responses.length} files, ${kb(sent)} sent (${sent} B), ${kb(raw)} raw (${raw} B), ` +
              `${kb(headers)} of headers`);
  await context.close();
}

// Each effect: seeds whose win the Qt reference says shows it.
const names = { 1: 'ring', 2: 'sweep', 3: 'dissolve', 4: 'slide' };
const seen = new Set();
for (let seed = 1; seen.size < 4 && seed < 200; ++seed) {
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

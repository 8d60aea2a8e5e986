// Measures the browser site in headless chromium: the bytes of every file the page loads (raw and gzip),
// the time from navigation to the main window drawn (median of 10 loads from a local server), and the
// drawing time of each victory effect's ticks. Prints figures; asserts nothing.
// Usage (after scripts/build, scripts/build-web and npm ci in tests/web): node bench/web_bench.mjs
import { readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { guess, launch, open, reference, serve, started } from '../tests/web/driver.mjs';

const root = new URL('..', import.meta.url).pathname;
const site = join(root, 'build-web/site');
const browser = await launch();
const server = await serve(site);
const origin = `http://127.0.0.1:${server.address().port}`;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Start-up, and the files one load asks for.
const times = [];
let files = [];
for (let run = 0; run < 10; ++run) {
  const page = await open(browser, origin);
  await started(page);
  await page.waitForFunction(() => performance.getEntriesByName('hc-main-window-drawn').length > 0);
  times.push(await page.evaluate(() => performance.getEntriesByName('hc-main-window-drawn')[0].startTime));
  files = [...new Set(page.requests.map((u) => new URL(u).pathname.slice(1) || 'index.html'))];
  await page.context().close();
}
let raw = 0, gz = 0;
for (const f of files) {
  const bytes = readFileSync(join(site, f));
  const z = gzipSync(bytes, { level: 9 }).length;
  raw += statSync(join(site, f)).size;
  gz += z;
  console.log(`  ${f.padEnd(16)} ${String(bytes.length).padStart(8)} B raw ${String(z).padStart(8)} B gzip`);
}
console.log(`site: ${files.length} files, ${(raw / 1024).toFixed(1)} KiB raw, ${(gz / 1024).toFixed(1)} KiB gzip`);
console.log(`navigation to main window drawn: median ${median(times).toFixed(1)} ms ` +
            `(min ${Math.min(...times).toFixed(1)}, max ${Math.max(...times).toFixed(1)}, 10 loads)`);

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

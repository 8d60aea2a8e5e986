// Drives the game's page in chromium as a person would: clicks at the layout's coordinates, boxes, pixels.
// Shared by the browser tests, the benchmark and the screenshot tour.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const require = createRequire(import.meta.url);
export const { chromium } = require('playwright-core');
export { serve } from '../../platform/web/serve.mjs';

export function launch() {
  return chromium.launch({ executablePath: process.env.HC_CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] });
}

// Where the main window's controls stand in its client area, as its creation lays them out.
export const kColour = (k) => [450 + 17 + 25 + 25 * (k % 4) + 12, 95 + 25 + 25 * Math.floor(k / 4) + 12];
export const kDecide = [450 + 17 + 37 + 37, 200 + 20 + 12];
export const kQuit = [450 + 54 + 37, 330 + 50 + 12];

export async function open(browser, origin, { seed = 12345, route, init, viewport, scale = 1 } = {}) {
  const context = await browser.newContext({ viewport: viewport || { width: 1024, height: 720 },
                                            deviceScaleFactor: scale });
  const page = await context.newPage();
  page.requests = [];
  page.errors = [];
  page.on('request', (r) => page.requests.push(r.url()));
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.addInitScript((s) => { window.hcTestSeed = s; }, seed);
  if (init) await page.addInitScript(init);
  if (route) await route(page);
  // The page reads the test hooks (the seed) only when its address asks for a test.
  await page.goto(origin + '/?test');
  return page;
}

export async function started(page) {
  await page.waitForFunction(() => performance.getEntriesByName('hc-main-window').length > 0, null,
                             { timeout: 15000 });
  await settle(page);
}

// Two animation frames: what the program drew has reached the canvases.
export function settle(page) {
  return page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

// The client area of the visible window with this caption.
export async function client(page, caption) {
  const box = await page.evaluate((c) => {
    const w = [...document.querySelectorAll('.hc-window')].find(
      (n) => !n.hidden && n.querySelector('.hc-title').textContent === c);
    if (!w) return null;
    const r = w.querySelector('.hc-client').getBoundingClientRect();
    return { x: r.left, y: r.top };
  }, caption);
  assert.ok(box, `window ${caption} is shown`);
  return box;
}

export async function clickAt(page, [x, y], caption = 'HueCracker') {
  const c = await client(page, caption);
  await page.mouse.click(c.x + x, c.y + y);
  await settle(page);
}

export async function guess(page, code) {
  for (const k of code) await clickAt(page, kColour(k));
  await clickAt(page, kDecide);
}

// The pixels of the window's canvas of that size, as 0xRRGGBB numbers.
export function pixels(page, caption, width, height) {
  return page.evaluate(([c, w, h]) => {
    const win = [...document.querySelectorAll('.hc-window')].find(
      (n) => n.querySelector('.hc-title').textContent === c);
    const canvas = [...win.querySelectorAll('canvas')].find((k) => k.width === w && k.height === h);
    if (!canvas) return null;
    const d = canvas.getContext('2d').getImageData(0, 0, w, h).data;
    const out = new Array(w * h);
    for (let i = 0; i < w * h; ++i) out[i] = (d[4 * i] << 16) | (d[4 * i + 1] << 8) | d[4 * i + 2];
    return out;
  }, [caption, width, height]);
}

export function boxes(page) {
  return page.evaluate(() => [...document.querySelectorAll('.hc-box')].map((b) => ({
    caption: b.querySelector('.hc-title').textContent,
    text: b.querySelector('.hc-box-text').textContent,
    buttons: [...b.querySelectorAll('.hc-box-button')].map((k) => k.textContent),
    icon: b.querySelector('.hc-box-icon')?.className.replace('hc-box-icon ', '') ?? null,
  })));
}

export async function answerBox(page) {
  await page.locator('.hc-box .hc-box-button').first().click();
  await settle(page);
}

// The Qt front end's pictures after the scripted game; at scale 2 as on a screen of twice the density.
export function reference(referenceTool, runtimeDir, seed, scale = 1) {
  const dir = mkdtempSync(join(tmpdir(), 'hc-pixels-'));
  try {
    execFileSync(referenceTool, [runtimeDir, dir, String(seed)],
                 { stdio: ['ignore', 'ignore', 'inherit'], env: { ...process.env, QT_SCALE_FACTOR: String(scale) } });
    const script = JSON.parse(readFileSync(join(dir, 'script.json'), 'utf8'));
    for (const [name, p] of Object.entries(script.pictures)) {
      const bytes = readFileSync(join(dir, name + '.rgb'));
      p.pixels = Array.from(new Uint32Array(bytes.buffer, bytes.byteOffset, bytes.length / 4));
    }
    return script;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

export function differences(a, b) {
  if (!a || !b || a.length !== b.length) return Infinity;
  let n = 0;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) ++n;
  return n;
}


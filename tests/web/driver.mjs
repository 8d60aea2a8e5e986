// Drives the game's page in chromium as a person would: clicks and taps at the layout's coordinates, boxes,
// pixels.
// Shared by the browser tests, the benchmark and the screenshot tour.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const require = createRequire(import.meta.url);
export const { chromium } = require('playwright-core');
export { serve } from '../../packaging/web/serve.mjs';

export function launch() {
  return chromium.launch({ executablePath: process.env.HC_CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] });
}

// Where the main window's controls stand in its client area, as its creation lays them out.
export const kColour = (k) => [450 + 17 + 25 + 25 * (k % 4) + 12, 95 + 25 + 25 * Math.floor(k / 4) + 12];
export const kDecide = [450 + 17 + 37 + 37, 200 + 20 + 12];
export const kQuit = [450 + 54 + 37, 330 + 50 + 12];

// Phones and a tablet as Chromium emulates them: a mobile viewport, its density and a touch screen.
export const kDevices = {
  phone: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  'phone landscape': { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  tablet: { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
};

export async function open(browser, origin, { seed = 12345, route, init, viewport, scale = 1, device } = {}) {
  const context = await browser.newContext(device ? kDevices[device]
    : { viewport: viewport || { width: 1024, height: 720 }, deviceScaleFactor: scale });
  // A route handler still at work when its page closes fails after its test has ended ("Response has been
  // disposed"), so closing the context first takes its routes away and waits for the handlers running.
  const close = context.close.bind(context);
  context.close = async (options) => {
    await context.unrouteAll({ behavior: 'wait' });
    return close(options);
  };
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
    const area = w.querySelector('.hc-client');
    const r = area.getBoundingClientRect();
    return { x: r.left, y: r.top, scale: r.width / area.offsetWidth };
  }, caption);
  assert.ok(box, `window ${caption} is shown`);
  return box;
}

// A press at a point of the window's client area, in the program's pixels, wherever and at whatever scale the
// page shows the window: a mouse's click, or a finger's tap.
export async function clickAt(page, [x, y], caption = 'HueCracker', { tap = false } = {}) {
  const c = await client(page, caption);
  const [px, py] = [c.x + x * c.scale, c.y + y * c.scale];
  await (tap ? page.touchscreen.tap(px, py) : page.mouse.click(px, py));
  await settle(page);
}

export const tapAt = (page, at, caption) => clickAt(page, at, caption, { tap: true });

// A tap in the middle of what the locator finds.
export async function tap(page, locator) {
  const b = await locator.boundingBox();
  assert.ok(b, 'what is tapped is shown');
  await page.touchscreen.tap(b.x + b.width / 2, b.y + b.height / 2);
  await settle(page);
}

export async function guess(page, code, press = clickAt) {
  for (const k of code) await press(page, kColour(k));
  await press(page, kDecide);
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

// The message boxes shown: their caption, text (the lines of its labels), buttons and icon, by the name the
// icon's picture is read by.
export function boxes(page) {
  return page.evaluate(() => [...document.querySelectorAll('.hc-box:not([hidden])')].map((b) => ({
    caption: b.querySelector('.hc-title').textContent,
    text: [...b.querySelectorAll('.hc-label')].map((l) => l.textContent).join(''),
    buttons: [...b.querySelectorAll('.hc-bitbtn')].map((k) => k.textContent),
    icon: { '情報': 'information', 'エラー': 'error', '警告': 'warning', '確認': 'question' }[
      b.querySelector('.hc-image:not([hidden])')?.getAttribute('aria-label')] ?? null,
  })));
}

export async function answerBox(page) {
  await page.locator('.hc-box:not([hidden]) .hc-bitbtn').first().click();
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


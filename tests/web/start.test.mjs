// The page's start in Debian's headless chromium: each file it needs is asked for once, its script first (the
// preload hints match the page's own requests, so nothing comes twice), the help file only once help opens, the
// splash has its frame, a slow start says the game is loading, and a program that cannot be had is reported.
// Needs HC_SITE_DIR (the built site).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { open, started } from './driver.mjs';
import { siteUnderTest } from './fixture.mjs';

const at = siteUnderTest();

test('the page asks for each file once, its script first, the program and the files from its head', async () => {
  const page = await open(at.browser, at.origin);
  const said = [];
  page.on('console', (m) => said.push(`${m.type()}: ${m.text()}`));
  await started(page);
  const names = page.requests.map((u) => new URL(u).pathname);
  assert.deepEqual(names.filter((n, i) => names.indexOf(n) !== i), [], 'asked twice');
  assert.ok(names.indexOf('/start.js') >= 0 && names.indexOf('/start.js') < names.indexOf('/huecracker.wasm'),
            'the script is asked for first');
  // Asked for by the page's head (its preload hints), not only once the script runs.
  const by = Object.fromEntries(await page.evaluate(() => performance.getEntriesByType('resource').map(
    (r) => [new URL(r.name).pathname, r.initiatorType])));
  for (const name of ['/huecracker.wasm', '/IMAGE.BMP', '/Image2.bmp', '/hcgothic.woff2'])
    assert.equal(by[name], 'link', `${name} is preloaded`);
  // The help file waits for the help page: the program never reads it.
  assert.ok(!names.includes('/HueCracker.HLP'), 'the help file is not asked for at start');
  // The browser says so when a preloaded file goes unused a few seconds after the load event: those
  // seconds pass at once on the page's virtual clock.
  const cdp = await page.context().newCDPSession(page);
  const passed = new Promise((r) => cdp.once('Emulation.virtualTimeBudgetExpired', r));
  await cdp.send('Emulation.setVirtualTimePolicy', { policy: 'advance', budget: 5000 });
  await passed;
  assert.deepEqual(said, []);
  await page.context().close();
});

test('the splash is on screen, drawn, for a frame before the main window', async () => {
  // What each of the page's frames shows, until the main window has been drawn.
  const page = await open(at.browser, at.origin, {
    init: () => {
      window.hcFrames = [];
      const look = () => {
        const shown = [...document.querySelectorAll('.hc-window:not([hidden])')].map((w) => ({
          caption: w.querySelector('.hc-title').textContent,
          drawn: [...w.querySelectorAll('canvas')].some((c) => c.width > 0),
        }));
        window.hcFrames.push(shown);
        if (!performance.getEntriesByName('hc-main-window-drawn').length) requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    },
  });
  await started(page);
  const frames = await page.evaluate(() => window.hcFrames);
  const splash = frames.findIndex((shown) => shown.some((w) => w.caption === 'SplashScreen' && w.drawn));
  const main = frames.findIndex((shown) => shown.some((w) => w.caption === 'HueCracker'));
  assert.ok(splash >= 0, 'a frame shows the drawn splash');
  assert.ok(main > splash, 'the main window comes in a later frame');
  assert.ok(frames[splash].every((w) => w.caption === 'SplashScreen'), 'the splash is alone on screen');
  // Released as the main window shows, it goes just after.
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('.hc-window:not([hidden])')].map(
    (w) => w.querySelector('.hc-title').textContent)), ['HueCracker']);
  await page.context().close();
});

test('a start that takes a while says that the game is loading, until the game shows', async () => {
  // The program is held back until the page says it is loading.
  let release;
  const held = new Promise((r) => { release = r; });
  const page = await open(at.browser, at.origin, {
    route: (p) => p.context().route('**/huecracker.wasm', async (r) => { await held; await r.continue(); }),
  });
  const notice = page.locator('#notice');
  await notice.waitFor({ state: 'visible', timeout: 15000 });
  assert.equal(await notice.textContent(), '読み込んでいます…');
  release();
  await started(page);
  assert.equal(await notice.isVisible(), false);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a program the site cannot send is reported in Japanese', async () => {
  const page = await open(at.browser, at.origin, {
    route: (p) => p.context().route('**/huecracker.wasm', (r) => r.fulfill({ status: 404, body: '' })),
  });
  await page.getByText('ゲームを始められませんでした', { exact: false }).waitFor();
  assert.equal(await page.locator('.hc-window').count(), 0);
  await page.context().close();
});

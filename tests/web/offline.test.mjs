// The site as an installed game: its manifest and icons, and its service worker, which keeps the site's files
// after one visit so that the game, its help and a new start work with the server gone; a new build replaces
// the kept files on the next visit.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { client, guess, kDevices, open, serve, started } from './driver.mjs';
import { kSeed, site, useBrowser } from './browser.mjs';

const it = useBrowser();
const tools = new URL('../../tools/site/', import.meta.url).pathname;
const root = new URL('../../', import.meta.url).pathname;

// Resolves once the page is under the site's service worker, its files kept.
const underWorker = (page) => page.evaluate(async () => {
  await navigator.serviceWorker.ready;
  if (!navigator.serviceWorker.controller)
    await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
});
const keptCaches = (page) => page.evaluate(() => caches.keys());

async function serveFolder(folder) {
  const server = await serve(folder);
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}

function stop(server) {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(resolve));
}

describe('the installed game', () => {
  test('the manifest names the game, shows it standalone with icons of 192 and 512 pixels, and Chrome ' +
       'finds it installable', async () => {
    const page = await it.open();
    await started(page);
    await underWorker(page);
    const cdp = await page.context().newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const m = JSON.parse(manifest.data);
    assert.deepEqual([m.name, m.short_name, m.display, m.lang, m.theme_color, m.background_color],
                     ['ＨｕｅＣｒａｃｋｅｒ', 'HueCracker', 'standalone', 'ja', '#0a246a', '#3a6ea5']);
    // Each icon is there, at the size the manifest gives.
    const sizes = await page.evaluate((icons) => Promise.all(icons.map((icon) => new Promise((resolve) => {
      const image = new Image();
      image.onload = () => resolve([icon.sizes, `${image.naturalWidth}x${image.naturalHeight}`]);
      image.onerror = () => resolve([icon.sizes, 'missing']);
      image.src = icon.src;
    }))), m.icons);
    assert.deepEqual(sizes, [['192x192', '192x192'], ['512x512', '512x512']]);
    // But for the test's browser profile, which is one without a trace.
    const errors = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors;
    assert.deepEqual(errors.filter((e) => e.errorId !== 'in-incognito'), []);
    await page.context().close();
  });

  test('after one visit, with the server stopped, a reload plays, help opens and a new start loads nothing',
       async () => {
    const ref = it.reference();
    const { server, origin } = await serveFolder(site);
    const page = await open(it.browser, origin, { seed: kSeed });
    await started(page);
    await underWorker(page);
    await stop(server);
    assert.equal(await page.evaluate(() => fetch('/not-kept').then(() => 'answered', () => 'no network')),
                 'no network');
    await page.reload();
    await started(page);
    for (const code of ref.guesses) await guess(page, code);
    await client(page, 'GOOD!');
    await page.keyboard.press('Escape');
    await page.getByText('情報(I)').click();
    const [help] = await Promise.all([page.context().waitForEvent('page'), page.getByText('ヘルプ（H)').click()]);
    await help.waitForSelector('h1');
    assert.equal(await help.locator('.message').count(), 0, 'the help file is shown');
    await page.bringToFront();
    await page.keyboard.press('Control+X');
    await page.getByText('もう一度始める').waitFor();
    await page.evaluate(() => { window.hcSamePage = true; });
    const asked = page.requests.length;
    await page.getByText('もう一度始める').click();
    await started(page);
    await client(page, 'HueCracker');
    assert.equal(await page.evaluate(() => window.hcSamePage), true, 'the page was not loaded again');
    assert.deepEqual(page.requests.slice(asked), [], 'the new start asked for nothing');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('a new build replaces the kept files on the next visit, and the cache of the time before scopes that ' +
       'held this site\'s page', async () => {
    const folder = mkdtempSync(join(tmpdir(), 'hc-site-'));
    cpSync(site, folder, { recursive: true });
    const { server, origin } = await serveFolder(folder);
    try {
      const context = await it.browser.newContext();
      const first = await context.newPage();
      await first.goto(origin + '/');
      await underWorker(first);
      const [old] = await keptCaches(first);
      assert.match(old, /^huecracker \/ [0-9a-f]{16}$/);
      // Caches as workers named them before they named their scope: one of this site's, one of another's.
      await first.evaluate(async () => {
        const put = async (name, paths) => {
          const cache = await caches.open(name);
          for (const path of paths) await cache.put(path, new Response(path));
        };
        await put('huecracker-00000000000000aa', ['/', '/IMAGE.BMP']);
        await put('huecracker-00000000000000bb', ['/beta/', '/beta/IMAGE.BMP']);
      });
      // The next build: the same site under another mark, its service worker written again.
      execFileSync('/usr/bin/python3', [join(tools, 'offline.py'), '--restamp', folder, 'next']);
      const next = await context.newPage();
      await next.goto(origin + '/');
      // The browser looks for a new service worker as the page loads; until it is installed the old files stay.
      const another = 'huecracker-00000000000000bb';
      let names = [old];
      for (let i = 0; i < 300 && (names.length !== 2 || names.includes(old)); ++i) {
        await next.waitForTimeout(100);
        names = await keptCaches(next);
      }
      assert.equal(names.length, 2, `one build is kept, and the other site's cache: ${names}`);
      assert.ok(names.includes(another), 'the other site\'s cache stays');
      assert.ok(!names.includes(old), 'the new build is kept');
      names = names.filter((n) => n !== another);
      assert.match(await next.evaluate(async (name) => (await (await caches.open(name)).match('index.html')).text(),
                                       names[0]), /<meta name="hc-build" content="next">/);
      await context.close();
    } finally {
      await stop(server);
      rmSync(folder, { recursive: true, force: true });
    }
  });

  test('a phone keeps its pictures at twice the pixels from install, and after an update plays offline with them',
       async () => {
    const top = mkdtempSync(join(tmpdir(), 'hc-phone-'));
    const next = join(top, 'next');
    cpSync(site, next, { recursive: true, preserveTimestamps: true });
    execFileSync('/usr/bin/python3', [join(tools, 'offline.py'), '--restamp', next, 'next']);
    const dir = join(top, 'www');
    const deploy = (from) => execFileSync(join(root, 'scripts/deploy'), [dir, from], { stdio: 'ignore' });
    deploy(site);
    const { server, origin } = await serveFolder(join(dir, 'current'));
    try {
      const context = await it.browser.newContext(kDevices.phone);
      const page = await context.newPage();
      const failed = [];
      page.on('requestfailed', (r) => failed.push(new URL(r.url()).pathname));
      await page.goto(origin + '/');
      await started(page);
      await underWorker(page);
      const dense = ['/res/dense.json', '/IMAGE@2x.BMP', '/Image2@2x.bmp', '/res/glyphs/BitBtn1@2x.bmp'];
      const kept = (p) => p.evaluate(async (names) => {
        const [name] = await caches.keys();
        const cache = await caches.open(name);
        return Promise.all(names.map(async (n) => [n, !!(await cache.match(n))]));
      }, dense);
      assert.deepEqual(await kept(page), dense.map((n) => [n, true]), 'kept at install');
      // The next build, kept; then no network.
      deploy(next);
      const [old] = await keptCaches(page);
      await page.reload();
      await started(page);
      const onlyNext = async () => {
        const names = await keptCaches(page);
        return names.length === 1 && names[0] !== old;
      };
      for (let i = 0; i < 300 && !await onlyNext(); ++i) await page.waitForTimeout(100);
      assert.ok(await onlyNext(), 'the next build is kept, alone');
      assert.deepEqual(await kept(page), dense.map((n) => [n, true]), 'kept at the update\'s install');
      await stop(server);
      await page.reload();
      await started(page);
      assert.equal(await page.evaluate(() => document.querySelector('meta[name="hc-build"]').content), 'next');
      assert.deepEqual(failed, [], 'nothing failed offline');
      assert.ok(await page.evaluate(() => [...document.querySelectorAll('canvas')].some(
        (c) => c.width === 640 && c.height === 700)), 'the history is drawn at twice the pixels');
      await context.close();
    } finally {
      await stop(server).catch(() => {});
      rmSync(top, { recursive: true, force: true });
    }
  });
});

// What is played on every browser engine, over the engine-neutral driver (engines.mjs): a start, a game won
// by clicks and one by keys, a box, the level window, the About box by its access keys, a reload with the
// server gone, and the update story: a new build deployed over the old one, a deploy left half done, and two
// installations on one origin. Each engine's test file calls playEverywhere(engine).
// Needs HC_SITE_DIR (the built site), HC_PIXEL_REFERENCE (the Qt reference program) and HC_RUNTIME_DIR.
import { after, afterEach, before, describe, test as untimed } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { kColour, kDecide, kQuit, reference, serve } from './driver.mjs';
import { kTestDeadline, launchEngine, waitFor } from './engines.mjs';

const kSeed = 12345;
const kRoot = new URL('../../', import.meta.url).pathname;
const kPrefix = '/games/huecracker/';

// ---- The page, as the engine-neutral driver sees it ---------------------------------------------------

const started = (s) => waitFor(s, () => performance.getEntriesByName('hc-main-window').length > 0, null,
                                'the main window');
const settle = (s) => s.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
const mark = (s) => s.evaluate(() => document.querySelector('meta[name="hc-build"]').content);

// The point of the page at (x, y) of the client area of the shown window with this caption.
async function clickAt(s, [x, y], caption = 'HueCracker') {
  const at = await waitFor(s, ([c, px, py]) => {
    const w = [...document.querySelectorAll('.hc-window')].find(
      (n) => !n.hidden && n.querySelector('.hc-title').textContent === c);
    if (!w) return null;
    const area = w.querySelector('.hc-client');
    const r = area.getBoundingClientRect();
    const scale = r.width / area.offsetWidth;
    return [r.left + px * scale, r.top + py * scale];
  }, [caption, x, y], `window ${caption}`);
  await s.click(...at);
  await settle(s);
}

// The middle of the first shown node the selector finds; a click that loads the page anew waits for nothing.
async function clickOn(s, selector, { loads = false } = {}) {
  const at = await waitFor(s, (sel) => {
    const n = [...document.querySelectorAll(sel)].find((k) => k.getClientRects().length);
    if (!n) return null;
    const r = n.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  }, selector, selector);
  await s.click(...at);
  if (!loads) await settle(s);
}

// A click on the close box of the shown window with this caption.
async function closeBox(s, caption) {
  const at = await s.evaluate((c) => {
    const w = [...document.querySelectorAll('.hc-window')].find(
      (n) => !n.hidden && n.querySelector('.hc-title').textContent === c);
    const r = w.querySelector('.hc-close').getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  }, caption);
  await s.click(...at);
  await settle(s);
}

const boxes = (s) => s.evaluate(() => [...document.querySelectorAll('.hc-box:not([hidden])')].map((b) => [
  b.querySelector('.hc-title').textContent, [...b.querySelectorAll('.hc-label')].map((l) => l.textContent).join('')]));
const shown = (s, caption, timeout) => waitFor(s, (c) => [...document.querySelectorAll('.hc-window')].some(
  (n) => !n.hidden && n.querySelector('.hc-title').textContent === c), caption, `window ${caption}`, timeout);
const ended = (s) => s.evaluate(() => /は終了しました/.test(document.getElementById('notice').textContent));

// The page under a service worker that has kept its build, and the scope's caches.
const underWorker = (s) => waitFor(s, async () => {
  const r = await navigator.serviceWorker.getRegistration();
  return !!(navigator.serviceWorker.controller && r && r.active && !r.installing && !r.waiting);
}, null, 'the page under its service worker');
const cacheNames = (s) => s.evaluate(() => caches.keys());

// Asks for a new build as the page does when it is shown again, and waits until the browser has settled
// it: the state the new worker reached ('activated', or 'redundant' when it could not be installed), or
// null when there was none. The new worker is caught as it is found, since on a loaded machine it may have
// gone on to be the active one (or be gone) by the time the update's answer is read.
const lookForBuild = (s) => s.evaluate(async () => {
  const r = await navigator.serviceWorker.getRegistration();
  const before = r.active;
  let found = null;
  r.addEventListener('updatefound', () => { found = found || r.installing; });
  await r.update().catch(() => {});
  const w = found || r.installing || r.waiting || (r.active !== before ? r.active : null);
  if (!w) return null;
  await new Promise((done) => {
    const check = () => (w.state === 'activated' || w.state === 'redundant') && done();
    w.addEventListener('statechange', check);
    check();
  });
  return w.state;
});

// ---- The sites ----------------------------------------------------------------------------------------

function stop(server) {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(resolve));
}

// The built site as it is (build "a") and restamped as the next build ("b"), in a folder of the test's.
function twoBuilds(top) {
  const a = join(top, 'a');
  const b = join(top, 'b');
  cpSync(process.env.HC_SITE_DIR, a, { recursive: true, preserveTimestamps: true });
  cpSync(a, b, { recursive: true, preserveTimestamps: true });
  execFileSync('/usr/bin/python3', [join(kRoot, 'tools/site/offline.py'), '--restamp', a, 'a']);
  execFileSync('/usr/bin/python3', [join(kRoot, 'tools/site/offline.py'), '--restamp', b, 'b']);
  return { a, b };
}

const deploy = (dir, site) => execFileSync(join(kRoot, 'scripts/deploy'), [dir, site], { stdio: 'ignore' });

// ---- The tests ----------------------------------------------------------------------------------------

// No test, and no hook, can hold the run: each fails at its deadline.
const kHook = { timeout: kTestDeadline };
const test = (name, options, fn) => (fn ? untimed(name, { ...kHook, ...options }, fn) : untimed(name, kHook, options));

export function playEverywhere(engine) {
  const it = {};
  before(async () => {
    for (const name of ['HC_SITE_DIR', 'HC_PIXEL_REFERENCE', 'HC_RUNTIME_DIR'])
      assert.ok(process.env[name], `${name} is set`);
    it.top = mkdtempSync(join(tmpdir(), `hc-${engine}-`));
    it.builds = twoBuilds(it.top);
    it.ref = reference(process.env.HC_PIXEL_REFERENCE, process.env.HC_RUNTIME_DIR, kSeed);
    it.engine = await launchEngine(engine);
    it.server = await serve(it.builds.a, 0, { prefix: kPrefix });
    it.origin = `http://127.0.0.1:${it.server.address().port}`;
  }, kHook);
  after(async () => {
    try {
      await it.engine?.close();
    } finally {
      if (it.server) await stop(it.server);
      if (it.top) rmSync(it.top, { recursive: true, force: true });
    }
  }, kHook);
  // A visitor with a profile of its own, gone after the test whatever its end (WebKit's driver has one at a
  // time).
  const open = new Set();
  const session = async () => {
    const s = await it.engine.session();
    const close = s.close;
    s.close = () => (open.delete(s) ? close() : undefined);
    open.add(s);
    return s;
  };
  afterEach(async () => {
    for (const s of open) await s.close();
  }, kHook);
  // A new visitor on the game at its sub-path, with the seed of the reference game.
  const visit = async (origin = it.origin) => {
    const s = await session();
    await s.goto(`${origin}${kPrefix}?test&seed=${kSeed}`);
    await started(s);
    return s;
  };

  describe(`the game on ${engine}`, () => {
    test('a game won by clicks shows GOOD!, and the version label is not cut', async () => {
      const s = await visit();
      for (const code of it.ref.guesses) {
        for (const k of code) await clickAt(s, kColour(k));
        await clickAt(s, kDecide);
      }
      await shown(s, 'GOOD!');
      assert.deepEqual(await boxes(s), []);
      // The text's end is shown: no node around it up to its window cuts it off.
      const [width, text, cut] = await s.evaluate(() => {
        const n = [...document.querySelectorAll('.hc-label')].find((l) => /Ver\.0\.3/.test(l.textContent));
        const range = document.createRange();
        range.selectNodeContents(n);
        const end = range.getBoundingClientRect().right;
        const cutting = [];
        for (let x = n; x && !x.classList.contains('hc-window'); x = x.parentElement) {
          if (getComputedStyle(x).overflowX !== 'visible' && x.getBoundingClientRect().right < end)
            cutting.push(x.className);
        }
        return [n.getBoundingClientRect().width, end - n.getBoundingClientRect().left, cutting];
      });
      assert.equal(Math.round(width), 130, 'the label keeps its width');
      assert.deepEqual(cut, [], `the text (${text} px) is cut off`);
      await s.close();
    });

    // A click on the empty desk leaves the focus where it was: the first Tab reaches 決める, not 終わる.
    test('after a click on the empty desk, Tab, digits and Enter play a game to a win', async () => {
      const s = await visit();
      await s.click(4, 700);
      await s.press('Tab');
      for (const code of it.ref.guesses) {
        for (const k of code) await s.press(`Digit${k + 1}`);
        await s.press('Enter');
        await settle(s);
      }
      assert.equal(await ended(s), false, 'the keys did not end the game');
      // The last Enter has been handled: GOOD! is there or not.
      await shown(s, 'GOOD!', 5000);
      await s.close();
    });

    test('a guess with an empty slot gives the information box, which its button answers', async () => {
      const s = await visit();
      await clickAt(s, kColour(0));
      await clickAt(s, kDecide);
      assert.deepEqual(await boxes(s), [['情報', 'チップを４つ選択して下さい。']]);
      await clickOn(s, '.hc-box:not([hidden]) .hc-bitbtn');
      assert.deepEqual(await boxes(s), []);
      await s.close();
    });

    test('Ctrl+L opens the level window, where three colours leave five colour buttons disabled', async () => {
      const s = await visit();
      await s.press('Control+L');
      await clickAt(s, [10 + 40 + 6, 10 + 48 + 8], 'レベルの選択');
      assert.deepEqual(await s.evaluate(() => [...document.querySelectorAll('.hc-speed')].map((b) => !b.disabled)),
                       [true, true, true, true, true, false, false, false, false, false]);
      await s.close();
    });

    test('Alt+I, V opens the About box, which its close box closes; Alt matches the key, not its character',
         async () => {
      const s = await visit();
      await s.press('Alt+KeyI');
      await s.press('KeyV');
      await shown(s, 'About HueCracker');
      assert.match(await s.evaluate(() => document.querySelector('.hc-memo').textContent), /Ver\.0\.3\.0\.0/);
      await closeBox(s, 'About HueCracker');
      await waitFor(s, () => ![...document.querySelectorAll('.hc-title')].some((t) => t.textContent === 'About HueCracker'),
                    null, 'the About box to close');
      // Option+F on a Mac types "ƒ": the menu opens by the key's place.
      const open = await s.evaluate(() => {
        const target = document.activeElement || document.body;
        target.dispatchEvent(new KeyboardEvent('keydown', { key: 'ƒ', code: 'KeyF', altKey: true, bubbles: true,
                                                            cancelable: true }));
        return [...document.querySelectorAll('.hc-menutitle.hc-open')].map((t) => t.textContent);
      });
      assert.deepEqual(open, ['ファイル(F)']);
      await s.close();
    });

    test('after one visit the game plays with the server gone', async () => {
      const server = await serve(it.builds.a, 0, { prefix: kPrefix });
      const s = await visit(`http://127.0.0.1:${server.address().port}`);
      await underWorker(s);
      await stop(server);
      await s.reload();
      await started(s);
      await clickAt(s, kColour(0));
      await clickAt(s, kDecide);
      assert.deepEqual(await boxes(s), [['情報', 'チップを４つ選択して下さい。']]);
      await s.close();
    });

    test('a new build deployed over the old is played from the next load once kept, and at the game\'s new ' +
         'start in an open page; never the old one again', async () => {
      const dir = join(it.top, 'deployed');
      deploy(dir, it.builds.a);
      const server = await serve(join(dir, 'current'), 0, { prefix: kPrefix });
      try {
        const s = await visit(`http://127.0.0.1:${server.address().port}`);
        await underWorker(s);
        assert.equal(await mark(s), 'a');
        deploy(dir, it.builds.b);
        // The open page: shown again, it finds the new build; the game's new start takes it.
        assert.equal(await lookForBuild(s), 'activated');
        await clickAt(s, kQuit);
        await clickOn(s, '.hc-again', { loads: true });
        await started(s);
        assert.equal(await mark(s), 'b', 'the new start took the new build');
        const names = await cacheNames(s);
        assert.equal(names.length, 1, `one build kept: ${names}`);
        await s.reload();
        await started(s);
        assert.equal(await mark(s), 'b');
        await s.close();
        // A returning visitor who was away: the first load may still be the old build, the next is the new.
        const back = await session();
        deploy(dir, it.builds.a);
        const address = `http://127.0.0.1:${server.address().port}${kPrefix}`;
        await back.goto(address);
        await started(back);
        await underWorker(back);
        // The old build's cache, named before the new build lands: the next load's update may keep the new
        // one and drop this one before the page can be asked.
        const old = await cacheNames(back);
        assert.equal(old.length, 1, `one build kept: ${old}`);
        deploy(dir, it.builds.b);
        await back.goto(address);
        await started(back);
        await waitFor(back, (kept) => caches.keys().then((n) => n.length === 1 && n[0] !== kept),
                      old[0], 'the new build kept after one load', 30000);
        await back.goto(address);
        await started(back);
        assert.equal(await mark(back), 'b', 'the load after the new build was kept');
        await back.close();
      } finally {
        await stop(server);
      }
    });

    test('a deploy that sends the new service worker before the rest strands no one once it completes',
         async () => {
      const folder = join(it.top, 'in-place');
      cpSync(it.builds.a, folder, { recursive: true, preserveTimestamps: true });
      const server = await serve(folder, 0, { prefix: kPrefix });
      try {
        const s = await visit(`http://127.0.0.1:${server.address().port}`);
        await underWorker(s);
        const [kept] = await cacheNames(s);
        // The new sw.js lands first.
        for (const name of ['sw.js', 'sw.js.br', 'sw.js.gz'])
          cpSync(join(it.builds.b, name), join(folder, name), { preserveTimestamps: true });
        await s.reload();
        await started(s);
        assert.equal(await mark(s), 'a', 'the page is the last whole build');
        assert.equal(await lookForBuild(s), 'redundant', 'the new worker is not installed with the old files');
        assert.deepEqual(await cacheNames(s), [kept]);
        // The rest lands.
        cpSync(it.builds.b, folder, { recursive: true, preserveTimestamps: true });
        assert.equal(await lookForBuild(s), 'activated');
        await s.reload();
        await started(s);
        assert.equal(await mark(s), 'b');
        await s.close();
      } finally {
        await stop(server);
      }
    });

    test('two installations on one origin both play offline', async () => {
      const top = join(it.top, 'origin');
      mkdirSync(join(top, 'games'), { recursive: true });
      cpSync(it.builds.a, join(top, 'games/huecracker'), { recursive: true, preserveTimestamps: true });
      cpSync(it.builds.b, join(top, 'games/huecracker-beta'), { recursive: true, preserveTimestamps: true });
      const server = await serve(top);
      const origin = `http://127.0.0.1:${server.address().port}`;
      const s = await session();
      for (const path of ['/games/huecracker/', '/games/huecracker-beta/', '/games/huecracker/']) {
        await s.goto(origin + path);
        await started(s);
        await underWorker(s);
      }
      assert.deepEqual((await cacheNames(s)).map((n) => n.split(' ')[1]).sort(),
                       ['/games/huecracker-beta/', '/games/huecracker/']);
      await stop(server);
      for (const [path, build] of [['/games/huecracker-beta/', 'b'], ['/games/huecracker/', 'a']]) {
        await s.goto(origin + path);
        await started(s);
        assert.equal(await mark(s), build, path);
      }
      await s.close();
    });
  });
}

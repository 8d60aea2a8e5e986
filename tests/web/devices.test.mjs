// The game on phones and tablets as Chromium emulates them (a mobile viewport, its density, a touch screen):
// the desk fitted to the screen and played by taps alone; and, on a desktop's screen, the page's keyboard
// (Escape, close boxes, the focus ring) and axe-core's accessibility rules.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { boxes, client, clickAt, guess, kColour, kDecide, kDevices, kQuit, settle, started, tap, tapAt } from './driver.mjs';
import { useBrowser } from './browser.mjs';

const it = useBrowser();
const require = createRequire(import.meta.url);

// Where the visible window with this caption lies on the page, and the page's size.
const placeOf = (page, caption) => page.evaluate((c) => {
  const w = [...document.querySelectorAll('.hc-window')].find(
    (n) => !n.hidden && n.querySelector('.hc-title').textContent === c);
  const r = w.getBoundingClientRect();
  return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: innerWidth, height: innerHeight };
}, caption);

async function assertInside(page, caption, what) {
  const p = await placeOf(page, caption);
  assert.ok(p.left >= 0 && p.top >= 0 && p.right <= p.width && p.bottom <= p.height,
            `${caption} lies inside the screen (${what}): ${JSON.stringify(p)}`);
}

const menuTitle = (page, text) => page.locator('.hc-menutitle', { hasText: text });
const menuItem = (page, text) => page.locator('.hc-menu:not([hidden]) .hc-menuitem', { hasText: text });
const windowNamed = (page, caption) => page.locator('.hc-window:not([hidden])', { hasText: caption });
const description = (page, name) => page.locator(`[aria-label="${name}"]`).getAttribute('aria-description');
const enabledColours = (page) =>
  page.evaluate(() => [...document.querySelectorAll('.hc-speed')].slice(2).map((b) => !b.disabled));

describe('the game on phones and tablets', () => {
  const fits = [
    // The device, whether its screen is too small for the desk as it is; every one is dense enough for the
    // pictures at twice the pixels.
    { device: 'phone', fitted: true },
    { device: 'phone landscape', fitted: true },
    { device: 'tablet', fitted: false },
  ];
  for (const { device, fitted } of fits) {
    test(`on a ${device} the main and the level window lie inside the screen, also after it turns`, async () => {
      const page = await it.open({ device });
      await started(page);
      assert.equal((await client(page, 'HueCracker')).scale < 1, fitted, 'the desk is scaled to fit');
      await assertInside(page, 'HueCracker', 'at start');
      // The canvases hold two device pixels to a logical one.
      assert.ok(await page.evaluate(() => [...document.querySelectorAll('canvas')].some(
        (c) => c.width === 640 && c.height === 700 && c.getBoundingClientRect().height < 700)));
      await tap(page, menuTitle(page, '設定'));
      await tap(page, menuItem(page, 'レベル設定'));
      await assertInside(page, 'レベルの選択', 'at start');
      const { width, height } = kDevices[device].viewport;
      await page.setViewportSize({ width: height, height: width });
      await settle(page);
      await assertInside(page, 'HueCracker', 'turned');
      await assertInside(page, 'レベルの選択', 'turned');
      // The program heard where the level window went: shown again, it stands there.
      const there = await placeOf(page, 'レベルの選択');
      await tap(page, windowNamed(page, 'レベルの選択').locator('.hc-close'));
      await tap(page, menuTitle(page, '設定'));
      await tap(page, menuItem(page, 'レベル設定'));
      assert.deepEqual(await placeOf(page, 'レベルの選択'), there);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }

  for (const device of Object.keys(kDevices)) {
    test(`on a ${device} a game is played to a win by taps alone, through the level window and the About box`,
         async () => {
      const ref = it.reference();
      const page = await it.open({ device });
      await started(page);
      // Three colours leave five colour buttons disabled; four bring back the code of the start.
      await tap(page, menuTitle(page, '設定'));
      await tap(page, menuItem(page, 'レベル設定'));
      const level = windowNamed(page, 'レベルの選択');
      await tap(page, level.locator('.hc-radio', { hasText: '３色' }));
      assert.deepEqual(await enabledColours(page), [true, true, true, false, false, false, false, false]);
      await tap(page, level.locator('.hc-radio', { hasText: '４色' }));
      assert.deepEqual(await enabledColours(page), [true, true, true, true, false, false, false, false]);
      await tap(page, level.locator('.hc-close'));
      assert.equal(await level.count(), 0);
      await tap(page, menuTitle(page, '情報'));
      await tap(page, menuItem(page, 'ヴァージョン情報'));
      const about = windowNamed(page, 'About HueCracker');
      await about.waitFor();
      await tap(page, about.locator('.hc-close'));
      assert.equal(await about.count(), 0);
      // A guess with empty slots is refused; the box's button takes a tap.
      await tapAt(page, kDecide);
      assert.deepEqual((await boxes(page)).map((b) => b.text), ['チップを４つ選択して下さい。']);
      await tap(page, page.locator('.hc-box:not([hidden]) .hc-bitbtn'));
      assert.deepEqual(await boxes(page), []);
      for (const code of ref.guesses) await guess(page, code, tapAt);
      assert.match(await description(page, 'あなたの履歴と判定'), /^1回目 .*\n2回目 .*、黒4 白0$/);
      await client(page, 'GOOD!');
      await tapAt(page, [100, 100], 'GOOD!');
      assert.equal(await windowNamed(page, 'GOOD!').count(), 0);
      // No tap zoomed the page.
      assert.equal(await page.evaluate(() => visualViewport.scale), 1);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }

  test('on a phone a tap just beside a small control takes it, and one on a control never its neighbour',
       async () => {
    const page = await it.open({ device: 'phone' });
    await started(page);
    const rect = (name) => page.locator(`[aria-label="${name}"]`).boundingBox();
    const [blue, red, darkRed] = [await rect('青'), await rect('赤'), await rect('えんじ')];
    assert.ok(darkRed.width < 20, 'the colour buttons are small on a phone');
    const middle = darkRed.y + darkRed.height / 2;
    const taps = [
      // Right of the top row's last button, in the group's margin: that button.
      [darkRed.x + darkRed.width + 5, middle],
      // Inside red's left edge, beside blue: red.
      [red.x + 1, middle],
      // Far right of the row, beyond any button's reach: nothing.
      [darkRed.x + darkRed.width + 30, middle],
      // Inside blue's right edge, beside red: blue.
      [blue.x + blue.width - 1, middle],
    ];
    for (const [x, y] of taps) {
      await page.touchscreen.tap(x, y);
      await settle(page);
    }
    assert.equal(await description(page, 'あなたの予想'), 'えんじ 赤 青 空き、カーソルは4番目');
    await page.context().close();
  });

  test('on a phone a window moves by its caption under a finger, and the move taps nothing', async () => {
    const page = await it.open({ device: 'phone' });
    await started(page);
    await tap(page, menuTitle(page, '設定'));
    await tap(page, menuItem(page, 'レベル設定'));
    const before = await client(page, 'レベルの選択');
    const cdp = await page.context().newCDPSession(page);
    const touch = (type, x, y) =>
      cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
    const [x0, y0] = [before.x + 30, before.y - 8];
    await touch('touchStart', x0, y0);
    for (let step = 1; step <= 5; ++step) await touch('touchMove', x0 + 12 * step, y0 + 8 * step);
    await touch('touchEnd');
    await settle(page);
    const after = await client(page, 'レベルの選択');
    // The program's pixels move by the finger's distance over the desk's scale.
    assert.ok(Math.abs(after.x - before.x - 60) <= before.scale && Math.abs(after.y - before.y - 40) <= before.scale,
              JSON.stringify([before, after]));
    assert.equal(await windowNamed(page, 'レベルの選択').count(), 1);
    await page.context().close();
  });

  test('on a phone the words after the game ended stand on one line, and their button takes a tap', async () => {
    const page = await it.open({ device: 'phone' });
    await started(page);
    await tapAt(page, kQuit);
    const words = page.getByText('ＨｕｅＣｒａｃｋｅｒ は終了しました。');
    await words.waitFor();
    assert.equal(await words.evaluate((h) => {
      const range = document.createRange();
      range.selectNodeContents(h);
      return new Set([...range.getClientRects()].map((r) => Math.round(r.top))).size;
    }), 1, 'one line');
    await tap(page, page.getByText('もう一度始める'));
    await started(page);
    await page.context().close();
  });
});

describe('the keyboard on the page', () => {
  test('Escape closes the About box and GOOD! as their close boxes do, never the main window', async () => {
    const ref = it.reference();
    const page = await it.open();
    await started(page);
    await page.keyboard.press('Escape');
    await settle(page);
    assert.equal(await windowNamed(page, 'HueCracker').count(), 1);
    await page.keyboard.press('Alt+I');
    await page.keyboard.press('V');
    await settle(page);
    const about = windowNamed(page, 'About HueCracker');
    assert.equal(await about.getAttribute('aria-modal'), 'true');
    await page.keyboard.press('Escape');
    await settle(page);
    assert.equal(await about.count(), 0);
    assert.ok(await page.evaluate(() => document.activeElement.closest('.hc-window').textContent.includes('決める')),
              'the focus is back in the main window');
    await page.keyboard.press('Tab');
    for (const code of ref.guesses) {
      for (const c of code) await page.keyboard.press(`Digit${c + 1}`);
      await page.keyboard.press('Enter');
      await settle(page);
    }
    await client(page, 'GOOD!');
    await page.keyboard.press('Escape');
    await settle(page);
    assert.equal(await windowNamed(page, 'GOOD!').count(), 0);
    assert.match(await page.locator('.hc-live').textContent(), /当たり/);
    // The game's end empties what a screen reader was last told.
    await page.keyboard.press('Control+X');
    await page.getByText('ＨｕｅＣｒａｃｋｅｒ は終了しました。').waitFor();
    assert.equal(await page.locator('.hc-live').textContent(), '');
    await page.context().close();
  });

  test('Space presses the focused button as it is let go, the button shown pressed while Space is held',
       async () => {
    const page = await it.open();
    await started(page);
    const onDecide = () => page.evaluate(() => document.activeElement.textContent.includes('決める'));
    for (let i = 0; i < 20 && !(await onDecide()); ++i) await page.keyboard.press('Tab');
    assert.ok(await onDecide(), 'Tab reaches 決める');
    const down = () => page.evaluate(() => document.activeElement.classList.contains('hc-down'));
    await page.keyboard.down('Space');
    await settle(page);
    assert.equal(await down(), true);
    assert.deepEqual(await boxes(page), []);
    await page.keyboard.up('Space');
    await settle(page);
    assert.deepEqual((await boxes(page)).map((b) => b.text), ['チップを４つ選択して下さい。']);
    await page.keyboard.press('Enter');
    await settle(page);
    assert.deepEqual(await boxes(page), []);
    assert.ok(await onDecide());
    assert.equal(await down(), false);
    await page.context().close();
  });

  test('Tab reaches each window\'s close box, which Enter or Space presses; the focus ring shows with keys',
       async () => {
    const page = await it.open();
    await started(page);
    const focused = () => page.evaluate(() => {
      const n = document.activeElement;
      const s = getComputedStyle(n);
      return { close: n.classList.contains('hc-close'), window: n.closest('.hc-window')?.querySelector('.hc-title').textContent,
               ring: s.outlineStyle === 'solid' && s.outlineWidth === '2px' };
    });
    // As a mouse player finds the page: the classic look, no ring.
    assert.equal((await focused()).ring, false);
    await page.keyboard.press('Tab');
    assert.equal((await focused()).ring, true, 'a key brings the ring');
    const tabToClose = async () => {
      for (let i = 0; i < 20 && !(await focused()).close; ++i) await page.keyboard.press('Tab');
      return focused();
    };
    for (const [open, caption, press] of [[['Alt+I', 'V'], 'About HueCracker', 'Enter'],
                                          [['Control+L'], 'レベルの選択', 'Space']]) {
      for (const key of open) await page.keyboard.press(key);
      await settle(page);
      assert.deepEqual(await tabToClose(), { close: true, window: caption, ring: true });
      await page.keyboard.press(press);
      await settle(page);
      assert.equal(await windowNamed(page, caption).count(), 0, `${caption} closed by its close box`);
    }
    assert.deepEqual(await tabToClose(), { close: true, window: 'HueCracker', ring: true });
    // A mouse's press takes the ring away again, and leaves the focus where it was.
    await clickAt(page, kColour(0));
    assert.deepEqual(await focused(), { close: true, window: 'HueCracker', ring: false });
    await page.keyboard.press('Enter');
    await page.getByText('ＨｕｅＣｒａｃｋｅｒ は終了しました。').waitFor();
    await page.context().close();
  });
});

describe('accessibility', () => {
  const axe = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  // axe-core's violations, but for the colour contrast of the design's own green on the window colour.
  const violations = async (page) => {
    await page.evaluate(axe);
    const found = await page.evaluate(async () => (await window.axe.run(document)).violations.flatMap(
      (v) => v.nodes.map((n) => ({ rule: v.id, node: n.target.join(' '), data: n.any[0]?.data ?? null }))));
    return found.filter((v) => !(v.rule === 'color-contrast' && v.data.fgColor === '#008000' &&
                                 v.data.bgColor === '#d4d0c8'));
  };

  test('axe-core finds no violation on the board, a menu, the level window, the About box, a box, GOOD!, ' +
       'help and the end', async () => {
    const ref = it.reference();
    const page = await it.open();
    await started(page);
    const seen = {};
    seen.board = await violations(page);
    await page.getByText('情報(I)').click();
    seen.menu = await violations(page);
    await page.keyboard.press('Escape');
    await page.keyboard.press('Control+L');
    await settle(page);
    seen['level window'] = await violations(page);
    await page.keyboard.press('Escape');
    await page.keyboard.press('Alt+I');
    await page.keyboard.press('V');
    await settle(page);
    seen.about = await violations(page);
    await page.keyboard.press('Escape');
    await clickAt(page, kDecide);
    seen.box = await violations(page);
    await page.keyboard.press('Escape');
    for (const code of ref.guesses) await guess(page, code);
    await client(page, 'GOOD!');
    seen['GOOD!'] = await violations(page);
    await page.keyboard.press('Escape');
    await page.getByText('情報(I)').click();
    const [help] = await Promise.all([page.context().waitForEvent('page'), page.getByText('ヘルプ（H)').click()]);
    await help.waitForSelector('h1');
    seen.help = await violations(help);
    await page.bringToFront();
    await page.keyboard.press('Control+X');
    await page.getByText('ＨｕｅＣｒａｃｋｅｒ は終了しました。').waitFor();
    seen.end = await violations(page);
    for (const [where, found] of Object.entries(seen)) assert.deepEqual(found, [], where);
    await page.context().close();
  });
});

// The game in the browser, played in Debian's headless chromium as a person plays it: clicks at the
// layout's coordinates, keys, menus, boxes. One test compares its pixels with the Qt front end's.
// Needs HC_SITE_DIR (the built site), HC_PIXEL_REFERENCE (the Qt reference program) and HC_RUNTIME_DIR.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { answerBox, boxes, client, clickAt, differences, guess, kColour, kDecide, kQuit, open as openPage, pixels,
         reference as playReference, settle, started } from './driver.mjs';
import { siteUnderTest } from './fixture.mjs';

const referenceTool = process.env.HC_PIXEL_REFERENCE;
const runtimeDir = process.env.HC_RUNTIME_DIR;
const kSeed = 12345;

const at = siteUnderTest(['HC_PIXEL_REFERENCE', 'HC_RUNTIME_DIR']);
const open = (options) => openPage(at.browser, at.origin, { seed: kSeed, ...options });
const reference = (seed, scale) => playReference(referenceTool, runtimeDir, seed, scale);

// A page's route that answers for the site's files matching `url` with what `respond` makes of each file's
// bytes. A file still on its way when the test closes the page (the service worker fetches the site's files
// once the main window is drawn) is dropped.
const answering = (url, respond) => (p) => p.context().route(url, async (r) => {
  let body;
  try {
    body = await (await r.fetch()).body();
  } catch {
    return;
  }
  await r.fulfill(respond(Buffer.from(body))).catch(() => {});
});
// The same for scripts, as `edit` changes their text.
const rewriting = (url, edit) =>
  answering(url, (body) => ({ body: edit(body.toString('utf8')), contentType: 'text/javascript' }));

// ---- Tests --------------------------------------------------------------------------------------------

describe('the game in the browser', () => {
  test('a guess with an empty slot is refused with the information box and changes nothing', async () => {
    const page = await open();
    await started(page);
    await clickAt(page, kColour(0));
    await clickAt(page, kColour(1));
    const history = await pixels(page, 'HueCracker', 320, 350);
    await clickAt(page, kDecide);
    assert.deepEqual(await boxes(page), [{ caption: '情報', text: 'チップを４つ選択して下さい。',
                                           buttons: ['はい(Y)'], icon: 'information' }]);
    // Nothing but the box takes input while it is open.
    await clickAt(page, kColour(2));
    await answerBox(page);
    assert.deepEqual(await boxes(page), []);
    assert.equal(differences(await pixels(page, 'HueCracker', 320, 350), history), 0);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('a scripted game leaves the same pixels as on the Qt front end, and GOOD! plays its effect', async () => {
    const ref = reference(kSeed);
    const page = await open({ seed: kSeed });
    await started(page);
    for (const code of ref.guesses) await guess(page, code);
    assert.deepEqual(await boxes(page), []);
    for (const [name, width, height] of [['hidden', 202, 32], ['history', 320, 350], ['entry', 128, 32]])
      assert.equal(differences(await pixels(page, 'HueCracker', width, height), ref.pictures[name].pixels), 0,
                   `${name} differs from the Qt front end`);
    // The victory window shows and its effect runs on its own timer to the finished picture.
    const v = ref.pictures.victory;
    await client(page, 'GOOD!');
    let last = null;
    for (let i = 0; i < 150; ++i) {
      last = await pixels(page, 'GOOD!', v.width, v.height);
      if (differences(last, v.pixels) === 0) break;
      await page.waitForTimeout(100);
    }
    assert.equal(differences(last, v.pixels), 0, 'the victory picture after the effect differs from Qt\'s');
    // A click on the picture closes the window.
    await clickAt(page, [100, 100], 'GOOD!');
    assert.equal(await page.locator('.hc-window', { hasText: 'GOOD!' }).isHidden(), true);
    // The page asked for nothing but its own files, set no cookie and stored nothing.
    assert.deepEqual(page.requests.filter((u) => !u.startsWith(at.origin + '/')), []);
    assert.deepEqual(await page.context().cookies(), []);
    assert.deepEqual(await page.evaluate(async () => [localStorage.length, sessionStorage.length,
                                                       (await indexedDB.databases()).length]), [0, 0, 0]);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('the keyboard alone plays to a win, and a screen reader is told the board in words', async () => {
    const ref = reference(kSeed);
    const page = await open({ seed: kSeed });
    await started(page);
    const description = (name) => page.locator(`[aria-label="${name}"]`).getAttribute('aria-description');
    assert.equal(await description('あなたの履歴と判定'), 'まだ予想はありません');
    // Tab to 決める, then digits (main row and keypad) and Enter.
    await page.keyboard.press('Tab');
    for (const [i, code] of ref.guesses.entries()) {
      for (const c of code) await page.keyboard.press(i === 0 ? `Digit${c + 1}` : `Numpad${c + 1}`);
      await page.keyboard.press('Enter');
      await settle(page);
    }
    await client(page, 'GOOD!');
    const names = ['青', '赤', '黄緑', 'えんじ', '黄', '赤と黄', '白', '黒'];
    assert.equal(await description('私の選択'), ref.secret.map((c) => names[c]).join(' '));
    assert.match(await description('あなたの履歴と判定'), /^1回目 .*\n2回目 .*、黒4 白0$/);
    assert.match(await page.locator('.hc-live').textContent(), /当たり/);
    assert.equal(await page.locator('[aria-label="赤"]').count(), 1);
    await page.context().close();
  });

  test('on a screen of twice the density the board is drawn from the 2x pictures, as on the Qt front end', async () => {
    const ref = reference(kSeed, 2);
    assert.equal(ref.pictures.history.width, 640, 'the Qt reference drew at 2x');
    const page = await open({ seed: kSeed, scale: 2 });
    await started(page);
    for (const code of ref.guesses) await guess(page, code);
    for (const name of ['hidden', 'history', 'entry']) {
      const p = ref.pictures[name];
      assert.equal(differences(await pixels(page, 'HueCracker', p.width, p.height), p.pixels), 0,
                   `${name} at 2x differs from the Qt front end`);
    }
    // The canvas keeps its logical size on the page.
    assert.deepEqual(await page.evaluate(() => {
      const c = [...document.querySelectorAll('canvas')].find((k) => k.width === 640 && k.height === 700);
      return [c.getBoundingClientRect().width, c.getBoundingClientRect().height];
    }), [320, 350]);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('ten misses lose the game with the plain message box', async () => {
    const ref = reference(kSeed);
    const page = await open({ seed: kSeed });
    await started(page);
    for (let turn = 0; turn < 10; ++turn) {
      await guess(page, ref.guesses[0]);
      if (turn < 9) assert.deepEqual(await boxes(page), []);
    }
    assert.deepEqual(await boxes(page), [{ caption: 'ＨｕｅＣｒａｃｋｅｒ', text: 'あなたの負け！', buttons: ['OK'],
                                           icon: null }]);
    await answerBox(page);
    await page.context().close();
  });

  test('the level window opens with Ctrl+L and three colours leave five colour buttons disabled', async () => {
    const page = await open();
    await started(page);
    await page.keyboard.press('Control+L');
    await settle(page);
    await clickAt(page, [10 + 40 + 6, 10 + 48 + 8], 'レベルの選択');
    const enabled = await page.evaluate(() => [...document.querySelectorAll('.hc-speed')].map((b) => !b.disabled));
    // The two arrow buttons, then the eight colour buttons.
    assert.deepEqual(enabled, [true, true, true, true, true, false, false, false, false, false]);
    // The window moves by its caption.
    const before = await client(page, 'レベルの選択');
    await page.mouse.move(before.x + 40, before.y - 10);
    await page.mouse.down();
    await page.mouse.move(before.x + 140, before.y + 40);
    await page.mouse.up();
    const moved = await client(page, 'レベルの選択');
    assert.deepEqual([moved.x - before.x, moved.y - before.y], [100, 50]);
    await page.context().close();
  });

  test('the About box opens by the menu\'s access keys, is modal and goes with its close box', async () => {
    const page = await open();
    await started(page);
    await page.keyboard.press('Alt+I');
    await page.keyboard.press('V');
    await settle(page);
    const about = page.locator('.hc-window', { hasText: 'About HueCracker' });
    assert.match(await about.locator('.hc-memo').textContent(), /Ver\.0\.3\.0\.0/);
    // While it is open the main window takes no clicks.
    await clickAt(page, kColour(0));
    assert.deepEqual(await pixels(page, 'HueCracker', 128, 32).then((p) => p.filter((c) => c !== 0xffffff).length > 200),
                     false);
    await about.locator('.hc-close').click();
    await settle(page);
    assert.equal(await about.count(), 0, 'the About box is destroyed when it closes');
    await clickAt(page, kColour(0));
    assert.ok((await pixels(page, 'HueCracker', 128, 32)).filter((c) => c !== 0xffffff).length > 200);
    await page.context().close();
  });

  test('help shows the help file in a page of the site, and nothing the file holds runs', async () => {
    const hostile = '<h1>ヘルプ</h1><p id=t>遊び方</p><script>window.ran = 1</script>' +
                    '<img src="x" onerror="window.ran = 2"><a href="https://example.com/">外</a><a href="#t">中</a>';
    const page = await open({
      route: (p) => p.context().route('**/HueCracker.HLP', (r) => r.fulfill({ body: hostile,
                                                                              contentType: 'text/html' })),
    });
    await started(page);
    await page.getByText('情報(I)').click();
    const [help] = await Promise.all([page.context().waitForEvent('page'), page.getByText('ヘルプ（H)').click()]);
    await help.waitForSelector('h1');
    assert.equal(await help.locator('h1').textContent(), 'ヘルプ');
    assert.equal(await help.evaluate(() => window.ran ?? 0), 0);
    assert.equal(await help.locator('#help img, #help script').count(), 0);
    assert.deepEqual(await help.locator('#help a[href]').evaluateAll((a) => a.map((n) => n.getAttribute('href'))), ['#t']);
    // A second help command opens no second page; the help page goes when the game ends.
    await page.getByText('情報(I)').click();
    await page.getByText('ヘルプ（H)').click();
    await help.waitForLoadState();
    assert.equal(page.context().pages().length, 2);
    await page.bringToFront();
    await page.keyboard.press('Control+X');
    await page.getByText('ＨｕｅＣｒａｃｋｅｒ は終了しました。').waitFor();
    for (let i = 0; i < 50 && !help.isClosed(); ++i) await page.waitForTimeout(100);
    assert.equal(help.isClosed(), true, 'the help page closes with the game');
    await page.context().close();
  });

  test('a help file far beyond a help file\'s size or depth is refused with a message', async () => {
    const cases = [['nested-tables-3000.html', '複雑すぎて'], ['big', '大きすぎて']];
    for (const [file, message] of cases) {
      const body = file === 'big' ? '<p>' + 'あ '.repeat(40000) + '</p>'
                                  : readFileSync(new URL('../data/bad-help/' + file, import.meta.url));
      const page = await open({
        route: (p) => p.context().route('**/HueCracker.HLP', (r) => r.fulfill({ body, contentType: 'text/html' })),
      });
      await started(page);
      await page.getByText('情報(I)').click();
      const [help] = await Promise.all([page.context().waitForEvent('page'), page.getByText('ヘルプ（H)').click()]);
      await help.locator('.message').waitFor();
      assert.match(await help.locator('.message').textContent(), new RegExp(message), file);
      await page.context().close();
    }
  });

  test('quitting ends the game, and the page offers to start it again', async () => {
    const page = await open();
    await started(page);
    await clickAt(page, kQuit);
    await page.getByText('ＨｕｅＣｒａｃｋｅｒ は終了しました。').waitFor();
    assert.equal(await page.locator('.hc-window').count(), 0);
    await page.getByText('もう一度始める').click();
    await started(page);
    await client(page, 'HueCracker');
    await page.context().close();
  });

  const broken = [
    { name: 'a missing chip sheet', file: 'IMAGE.BMP', respond: () => ({ status: 404, body: '' }),
      text: 'ファイル /game/IMAGE.BMP は開けません' },
    { name: 'a truncated chip sheet', file: 'IMAGE.BMP', respond: (b) => ({ body: b.subarray(0, 5000) }),
      text: 'ビットマップ イメージは有効ではありません' },
    { name: 'a tile sheet with a wrong magic', file: 'Image2.bmp', respond: (b) => { b[0] = 0x58; return { body: b }; },
      text: 'ビットマップ イメージは有効ではありません' },
  ];
  for (const c of broken) {
    test(`${c.name} gives the desktop's error box, and the game starts`, async () => {
      const page = await open({ route: answering('**/' + c.file, c.respond) });
      await page.locator('.hc-box:not([hidden])').waitFor();
      assert.deepEqual(await boxes(page), [{ caption: 'ＨｕｅＣｒａｃｋｅｒ', text: c.text, buttons: ['OK'],
                                             icon: 'error' }]);
      await answerBox(page);
      await started(page);
      await client(page, 'HueCracker');
      await page.context().close();
    });
  }

  test('a page from other sources than the program refuses to start and says why', async () => {
    // The page's script with protocol.js as another build would write it, with one property numbered
    // differently.
    const page = await open({
      route: rewriting('**/start.js',
                       (text) => text.replace(/Visible: ?1,/, 'Visible:99,').replace('Visible=1,', 'Visible=99,')),
    });
    await page.getByText('built from different sources', { exact: false }).waitFor();
    assert.equal(await page.locator('.hc-window:not([hidden])').count(), 0);
    await page.context().close();
  });

  // The page's scripts as another build would write them (plain or bundled and minified), each differing from
  // the program in one call; the page names what differs and starts nothing.
  const kUnlike = [
    ['the desk lacks a method the program calls', /\bkeyUsed\((\w*)\)\s*\{/, 'keyUsedGone($1){',
     'the page\'s desk lacks what the program calls: keyUsed (1 argument)'],
    ['a desk method takes fewer arguments than the program gives', /\bmeasure\((\w+),\s*(\w+)\)\s*\{/, 'measure($1){',
     'the page\'s desk lacks what the program calls: measure (2 arguments)'],
    ['the page calls an export the program lacks', /hc_protocol: ?0/, 'hc_protocol:0,hc_gone:0',
     'the program lacks what the page calls: the program\'s hc_gone'],
  ];
  for (const [what, pattern, replacement, message] of kUnlike) {
    test(`a page whose calls differ from the program's refuses to start: ${what}`, async () => {
      let planted = false;
      const page = await open({
        route: rewriting(/\/(?!huecracker\.js)[\w.]+\.js$/, (text) => {
          planted ||= pattern.test(text);
          // Every match: the bundled page has the desk's method beside others of the same name.
          return text.replace(new RegExp(pattern, 'g'), replacement);
        }),
      });
      await page.getByText(message, { exact: false }).waitFor();
      assert.ok(planted);
      assert.equal(await page.locator('.hc-window:not([hidden])').count(), 0);
      await page.context().close();
    });
  }

  test('a browser without WebAssembly is told so in Japanese', async () => {
    const page = await open({ init: () => { delete window.WebAssembly; } });
    await page.getByText('WebAssembly に対応していない', { exact: false }).waitFor();
    await page.context().close();
  });
});

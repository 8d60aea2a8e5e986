// Every way the program waits for the player: each opens its window or box as a player does, checks that
// the program waits in it, answers it and checks that the game goes on. The browser test runs them against
// the site; scripts/asyncify-list runs them against a build that records the program's stack at each wait,
// and so makes the list of functions that Asyncify instruments: a wait missing here would be missing there.
import assert from 'node:assert/strict';
import { answerBox, boxes, client, clickAt, guess, kColour, kDecide, pixels, settle, started } from './driver.mjs';

const kGameTitle = 'ＨｕｅＣｒａｃｋｅｒ';

const button = (page, caption) =>
  page.locator('.hc-window', { hasText: 'HueCracker' }).locator('.hc-bitbtn', { hasText: caption }).first();

async function press(page, caption) {
  await button(page, caption).click();
  await settle(page);
}

async function menu(page, title, item) {
  await page.getByText(title).click();
  await page.getByText(item).click();
  await settle(page);
}

// The one box shown, and the program waits in it: a click on the board beneath changes nothing.
async function expectBox(page, caption, text) {
  assert.deepEqual((await boxes(page)).map((b) => [b.caption, b.text]), [[caption, text]]);
  const entry = await pixels(page, 'HueCracker', 128, 32);
  await clickAt(page, kColour(1));
  await page.waitForTimeout(100);
  assert.deepEqual(await pixels(page, 'HueCracker', 128, 32), entry, 'the board took a click under the box');
  assert.equal((await boxes(page)).length, 1, 'the box waits for its answer');
}

// After the answer: no box, no error, and the game answers a new game and a refused guess as before.
async function goesOn(page) {
  assert.deepEqual(await boxes(page), []);
  await press(page, 'もう一回');
  await clickAt(page, kColour(0));
  await clickAt(page, kDecide);
  assert.deepEqual((await boxes(page)).map((b) => b.text), ['チップを４つ選択して下さい。']);
  await answerBox(page);
  assert.deepEqual(await boxes(page), []);
  assert.deepEqual(page.errors, []);
  assert.equal(await page.locator('.hc-notice').isVisible(), false, 'the page reports no failure');
}

// Each: { name, options for open() (route, init), run(page, ref) } where ref is the Qt reference's script
// for the seed the page is given (ref.guesses: a miss, then the code).
export const kWaits = [
  {
    name: 'the information box of a guess with an empty slot',
    async run(page) {
      await started(page);
      await clickAt(page, kColour(0));
      await clickAt(page, kDecide);
      await expectBox(page, '情報', 'チップを４つ選択して下さい。');
      await answerBox(page);
      await goesOn(page);
    },
  },
  {
    name: 'the boxes of 決める pressed by keys, Enter as it goes down and Space as it is let go, answered by keys',
    async run(page) {
      await started(page);
      const onDecide = () => page.evaluate(() => document.activeElement.textContent.includes('決める'));
      for (let i = 0; i < 20 && !(await onDecide()); ++i) await page.keyboard.press('Tab');
      assert.ok(await onDecide(), 'Tab reaches 決める');
      for (const key of ['Enter', 'Space']) {
        await page.keyboard.press(key);
        await settle(page);
        await expectBox(page, '情報', 'チップを４つ選択して下さい。');
        await page.keyboard.press(key);
        await settle(page);
        assert.deepEqual(await boxes(page), [], `${key} answers the box`);
      }
      await goesOn(page);
    },
  },
  {
    name: 'the plain loss box, then the box of a guess after the tenth',
    async run(page, ref) {
      await started(page);
      for (let turn = 0; turn < 10; ++turn) await guess(page, ref.guesses[0]);
      await expectBox(page, kGameTitle, 'あなたの負け！');
      await answerBox(page);
      await clickAt(page, kDecide);
      await expectBox(page, kGameTitle, '規定ターン数は終わっています。同じ問題で行うときは『やり直す』を押して下さい。');
      await answerBox(page);
      await goesOn(page);
    },
  },
  {
    name: 'after a win, the boxes of a guess and of a retry',
    async run(page, ref) {
      await started(page);
      for (const code of ref.guesses) await guess(page, code);
      await clickAt(page, [100, 100], 'GOOD!');
      await clickAt(page, kDecide);
      await expectBox(page, kGameTitle, '１ゲームは終了してます。『もう一回』を押してゲームを再開して下さい。');
      await answerBox(page);
      await press(page, 'やり直す');
      await expectBox(page, kGameTitle, '１ゲームは終了しました。もう１ゲームする場合『もう一回』ボタンを押して下さい。');
      await answerBox(page);
      await goesOn(page);
    },
  },
  {
    name: 'the About box from the menu 情報 → ヴァージョン情報',
    async run(page) {
      await started(page);
      await menu(page, '情報(I)', 'ヴァージョン情報（V)');
      const about = page.locator('.hc-window', { hasText: 'About HueCracker' });
      await client(page, 'About HueCracker');
      const entry = await pixels(page, 'HueCracker', 128, 32);
      await clickAt(page, kColour(0));
      assert.deepEqual(await pixels(page, 'HueCracker', 128, 32), entry, 'the board took a click under the About box');
      assert.equal(await about.count(), 1, 'the About box waits for its answer');
      await about.locator('.hc-close').click();
      await settle(page);
      assert.equal(await about.count(), 0, 'the About box is gone');
      await goesOn(page);
    },
  },
  {
    name: 'the box of a help viewer that cannot start',
    options: { init: () => { window.open = () => null; } },
    async run(page) {
      await started(page);
      await menu(page, '情報(I)', 'ヘルプ（H)');
      await expectBox(page, kGameTitle, 'ヘルプ ビューアーを起動できません。');
      await answerBox(page);
      await goesOn(page);
    },
  },
  ...[['IMAGE.BMP', 'ファイル /game/IMAGE.BMP は開けません'], ['Image2.bmp', 'ビットマップ イメージは有効ではありません']].map(
    ([file, text]) => ({
      name: `the error box of a broken ${file} at start-up`,
      options: {
        route: (p) => p.context().route('**/' + file, async (r) => {
          if (file === 'IMAGE.BMP') return r.fulfill({ status: 404, body: '' });
          const body = Buffer.from(await (await r.fetch()).body());
          body[0] = 0x58;
          return r.fulfill({ body });
        }),
      },
      async run(page) {
        await page.locator('.hc-box:not([hidden])').waitFor();
        assert.deepEqual(await boxes(page), [{ caption: kGameTitle, text, buttons: ['OK'], icon: 'error' }]);
        // Start-up waits in the box: the main window comes only after it.
        await page.waitForTimeout(200);
        assert.equal(await page.evaluate(() => performance.getEntriesByName('hc-main-window').length), 0);
        await answerBox(page);
        await started(page);
        await goesOn(page);
      },
    })),
];

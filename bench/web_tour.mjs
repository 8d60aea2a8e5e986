// A tour of the game in headless chromium that saves screenshots for a person to look at: the board, a
// refused guess, a loss, a win with the victory effect, the level window, the About box, a menu and help.
// On a desktop's screen it clicks; on an emulated phone or tablet it taps.
// Usage (after scripts/build and scripts/build-web, and npm ci in tests/web):
//   node bench/web_tour.mjs OUTDIR [phone | 'phone landscape' | tablet]
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { answerBox, clickAt, guess, kColour, kDecide, kDevices, launch, open, reference, serve, settle, started,
         tap, tapAt } from '../tests/web/driver.mjs';

const root = new URL('..', import.meta.url).pathname;
const out = process.argv[2] || 'web-tour';
const device = process.argv[3];
if (device && !kDevices[device]) throw new Error(`no such device: ${device} (${Object.keys(kDevices).join(', ')})`);
mkdirSync(out, { recursive: true });
const browser = await launch();
const server = await serve(join(root, 'build-web/site'));
const origin = `http://127.0.0.1:${server.address().port}`;
const ref = reference(join(root, 'build/bin/hc-pixel-reference'), join(root, 'resources/runtime'), 12345);
const shot = (page, name) => page.screenshot({ path: join(out, name + '.png') }).then(() => console.log('saved', name));
// A person's press: a finger's on a touch screen, else the mouse's.
const pressAt = device ? tapAt : clickAt;
const press = (page, locator) => (device ? tap(page, locator) : locator.click().then(() => settle(page)));
const menu = async (page, title, item) => {
  await press(page, page.locator('.hc-menutitle', { hasText: title }));
  if (item) await press(page, page.locator('.hc-menu:not([hidden]) .hc-menuitem', { hasText: item }));
};
const answer = (page) => (device ? press(page, page.locator('.hc-box:not([hidden]) .hc-bitbtn').first()) : answerBox(page));
const closeBox = (page, caption) => press(page, page.locator('.hc-window:not([hidden])', { hasText: caption })
  .locator('.hc-close'));

let page = await open(browser, origin, { device });
await started(page);
await shot(page, 'board-start');
await pressAt(page, kColour(0));
await pressAt(page, kDecide);
await shot(page, 'box-refused');
await answer(page);
for (let turn = 0; turn < 10; ++turn) await guess(page, ref.guesses[0], pressAt);
await shot(page, 'board-lost');
await answer(page);
await page.context().close();

page = await open(browser, origin, { device });
await started(page);
await guess(page, ref.guesses[0], pressAt);
await guess(page, ref.guesses[1], pressAt);
await page.waitForTimeout(1200);
await shot(page, 'victory-middle');
await page.waitForTimeout(3500);
await shot(page, 'victory-end');
await pressAt(page, [100, 100], 'GOOD!');
await shot(page, 'board-won');
await menu(page, '設定', 'レベル設定');
await shot(page, 'level-window');
await closeBox(page, 'レベルの選択');
await menu(page, '情報', 'ヴァージョン情報');
await shot(page, 'about');
await closeBox(page, 'About HueCracker');
await menu(page, '情報');
await shot(page, 'menu');
const [help] = await Promise.all([page.context().waitForEvent('page'),
                                  press(page, page.locator('.hc-menuitem', { hasText: 'ヘルプ' }))]);
await help.waitForSelector('h1');
if (!device) await help.setViewportSize({ width: 800, height: 700 });
await help.screenshot({ path: join(out, 'help.png') });
console.log('saved help');
await browser.close();
server.close();

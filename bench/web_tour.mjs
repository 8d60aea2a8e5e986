// A tour of the game in headless chromium that saves screenshots for a person to look at: the board, a
// refused guess, a loss, a win with the victory effect, the level window, the About box and help.
// Usage (after scripts/build and scripts/build-web, and npm ci in tests/web):
//   node bench/web_tour.mjs OUTDIR
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { answerBox, clickAt, guess, kColour, kDecide, launch, open, reference, serve, settle, started }
  from '../tests/web/driver.mjs';

const root = new URL('..', import.meta.url).pathname;
const out = process.argv[2] || 'web-tour';
mkdirSync(out, { recursive: true });
const browser = await launch();
const server = await serve(join(root, 'build-web/site'));
const origin = `http://127.0.0.1:${server.address().port}`;
const ref = reference(join(root, 'build/bin/hc-pixel-reference'), join(root, 'resources/runtime'), 12345);
const shot = (page, name) => page.screenshot({ path: join(out, name + '.png') }).then(() => console.log('saved', name));

let page = await open(browser, origin);
await started(page);
await shot(page, 'board-start');
await clickAt(page, kColour(0));
await clickAt(page, kDecide);
await shot(page, 'box-refused');
await answerBox(page);
for (let turn = 0; turn < 10; ++turn) await guess(page, ref.guesses[0]);
await shot(page, 'board-lost');
await answerBox(page);
await page.context().close();

page = await open(browser, origin);
await started(page);
await guess(page, ref.guesses[0]);
await guess(page, ref.guesses[1]);
await page.waitForTimeout(1200);
await shot(page, 'victory-middle');
await page.waitForTimeout(3500);
await shot(page, 'victory-end');
await clickAt(page, [100, 100], 'GOOD!');
await shot(page, 'board-won');
await page.keyboard.press('Control+L');
await settle(page);
await shot(page, 'level-window');
await page.locator('.hc-window', { hasText: 'レベルの選択' }).locator('.hc-close').click();
await page.getByText('情報(I)').click();
await page.getByText('ヴァージョン情報（V)').click();
await settle(page);
await shot(page, 'about');
await page.locator('.hc-window', { hasText: 'About HueCracker' }).locator('.hc-close').click();
await page.getByText('情報(I)').click();
await shot(page, 'menu');
const [help] = await Promise.all([page.context().waitForEvent('page'), page.getByText('ヘルプ（H)').click()]);
await help.waitForSelector('h1');
await help.setViewportSize({ width: 800, height: 700 });
await help.screenshot({ path: join(out, 'help.png') });
console.log('saved help');
await browser.close();
server.close();

// The help page on its own, in Debian's headless chromium: the help file's text colours come from checked
// values, and opening it logs nothing (no refusal of the page's security policy, no error).
// Needs HC_SITE_DIR (the built site).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { siteUnderTest } from './fixture.mjs';

const at = siteUnderTest();

// Opens the help page on that help file and collects what the console says while it shows.
async function openHelp(body) {
  const page = await at.browser.newPage();
  const said = [];
  page.on('console', (m) => said.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => said.push(`error: ${e.message}`));
  if (body !== undefined)
    await page.route('**/HueCracker.HLP', (r) => r.fulfill({ body, contentType: 'text/plain; charset=utf-8' }));
  await page.goto(at.origin + '/help.html');
  await page.locator('#help h1, #help .message').first().waitFor();
  // What the browser reports of a refused style comes with the frames after it.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  return { page, said };
}

test('the game\'s help file opens without a word in the console, its chips in their colours', async () => {
  const { page, said } = await openHelp();
  assert.deepEqual(said, []);
  const text = readFileSync(join(at.site, 'HueCracker.HLP'), 'utf8');
  const coloured = [...text.matchAll(/style="color:(#[0-9a-f]{6})"/gi)].length;
  const shown = await page.locator('#help [style]').evaluateAll((ns) => ns.map((n) => getComputedStyle(n).color));
  assert.ok(coloured > 0 && shown.length >= coloured, `${shown.length} coloured elements for ${coloured} in the file`);
  assert.ok(shown.includes('rgb(0, 0, 255)') && shown.includes('rgb(255, 0, 0)'), shown.join(' '));
  await page.close();
});

test('only checked colours are taken; every other inline style and a style sheet are left out, silently', async () => {
  const { page, said } = await openHelp(
    '<html><head><style>body { background: #000 }</style></head><body><h1>ヘルプ</h1>' +
    '<p id="a" style="color:#123456; background-color:#abcdef">色</p>' +
    '<p id="b" style="color:red; background-image:url(x); position:fixed">名前</p>' +
    '<p id="c" style="color:#12345g">悪い値</p></body></html>');
  assert.deepEqual(said, []);
  const styles = await page.evaluate(() => Object.fromEntries(['a', 'b', 'c'].map((id) => {
    const n = document.getElementById(id);
    return [id, [n.getAttribute('style') || '', getComputedStyle(n).position]];
  })));
  assert.deepEqual(styles, { a: ['color: rgb(18, 52, 86); background-color: rgb(171, 205, 239);', 'static'],
                             b: ['', 'static'], c: ['', 'static'] });
  assert.equal(await page.evaluate(() => getComputedStyle(document.body).backgroundColor), 'rgb(255, 255, 255)');
  await page.close();
});

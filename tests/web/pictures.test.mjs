// The built-in pictures in the browser: the 1x ones come from the program itself (stored compressed), the
// 2x ones are fetched only by a dense screen and then drawn instead of the enlarged 1x ones.
// Needs HC_SITE_DIR (the built site).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { open as openPage, started } from './driver.mjs';
import { siteUnderTest } from './fixture.mjs';

const at = siteUnderTest();
const open = (options) => openPage(at.browser, at.origin, options);

// The glyph of the 決める button: its side in pixels and its pixels as RGBA words.
function decideGlyph(page) {
  return page.evaluate(() => {
    const button = [...document.querySelectorAll('.hc-bitbtn')].find((b) => b.textContent.includes('決める'));
    const c = button.querySelector('canvas.hc-glyph');
    return { side: c.width, pixels: Array.from(new Uint32Array(c.getContext('2d').getImageData(0, 0, c.width,
                                                                                                  c.height).data.buffer)) };
  });
}

const paths = (page) => page.requests.map((u) => new URL(u).pathname);

test('a screen of normal density fetches no picture at twice the pixels, and the glyphs come built in', async () => {
  const page = await open();
  await started(page);
  assert.deepEqual(paths(page).filter((p) => p.includes('@2x') || p.startsWith('/res/')), []);
  const glyph = await decideGlyph(page);
  assert.equal(glyph.side, 16);
  assert.ok(glyph.pixels.filter((p) => p >>> 24 === 255).length > 50, 'the glyph is drawn');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a dense screen fetches the pictures at twice the pixels and draws them, not the enlarged 1x ones', async () => {
  const listed = JSON.parse(readFileSync(join(at.site, 'res/dense.json'), 'utf8'));
  assert.ok(listed.includes('splash@2x.bmp') && listed.includes('glyphs/BitBtn1@2x.bmp'), listed.join(' '));
  const fetched = await open({ scale: 2 });
  await started(fetched);
  for (const name of listed) assert.ok(paths(fetched).includes('/res/' + name), `${name} is fetched`);
  const fine = await decideGlyph(fetched);
  assert.deepEqual(fetched.errors, []);
  await fetched.context().close();
  // Without them the game enlarges the 1x pictures.
  const enlarged = await open({ scale: 2, route: (p) => p.context().route('**/res/**', (r) => r.abort()) });
  await started(enlarged);
  const coarse = await decideGlyph(enlarged);
  await enlarged.context().close();
  assert.equal(fine.side, 32);
  assert.equal(coarse.side, 32);
  assert.notDeepEqual(fine.pixels, coarse.pixels);
});

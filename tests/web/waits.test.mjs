// Every modal window and box of the game, opened, answered, and the game going on after it, in Debian's
// headless chromium. Asyncify instruments only the functions listed in platform/web/asyncify-only.txt; a
// wait whose stack the list misses breaks here.
// Needs HC_SITE_DIR (the built site), HC_PIXEL_REFERENCE (the Qt reference program) and HC_RUNTIME_DIR.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, open, reference, serve } from './driver.mjs';
import { kWaits } from './waits.mjs';

const kSeed = 12345;
let browser;
let server;
let origin;
let ref;

before(async () => {
  const { HC_SITE_DIR: site, HC_PIXEL_REFERENCE: tool, HC_RUNTIME_DIR: runtime } = process.env;
  assert.ok(site && tool && runtime, 'HC_SITE_DIR, HC_PIXEL_REFERENCE and HC_RUNTIME_DIR are set');
  ref = reference(tool, runtime, kSeed);
  browser = await launch();
  server = await serve(site);
  origin = `http://127.0.0.1:${server.address().port}`;
});

after(async () => {
  await browser?.close();
  server?.close();
});

describe('the game waits in each modal window and box, and goes on after it', () => {
  for (const wait of kWaits) {
    test(wait.name, async () => {
      const page = await open(browser, origin, { seed: kSeed, ...wait.options });
      try {
        await wait.run(page, ref);
      } finally {
        await page.context().close();
      }
    });
  }
});

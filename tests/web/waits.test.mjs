// Every modal window and box of the game, opened, answered, and the game going on after it, in Debian's
// headless chromium. Asyncify instruments only the functions listed in platform/web/asyncify-only.txt; a
// wait whose stack the list misses breaks here.
// Needs HC_SITE_DIR (the built site), HC_PIXEL_REFERENCE (the Qt reference program) and HC_RUNTIME_DIR.
import { before, describe, test } from 'node:test';
import { open, reference } from './driver.mjs';
import { siteUnderTest } from './fixture.mjs';
import { kWaits } from './waits.mjs';

const kSeed = 12345;
const at = siteUnderTest(['HC_PIXEL_REFERENCE', 'HC_RUNTIME_DIR']);
let ref;

before(() => {
  ref = reference(process.env.HC_PIXEL_REFERENCE, process.env.HC_RUNTIME_DIR, kSeed);
});

describe('the game waits in each modal window and box, and goes on after it', () => {
  for (const wait of kWaits) {
    test(wait.name, async () => {
      const page = await open(at.browser, at.origin, { seed: kSeed, ...wait.options });
      try {
        await wait.run(page, ref);
      } finally {
        await page.context().close();
      }
    });
  }
});

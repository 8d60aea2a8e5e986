// What a browser test file needs: one chromium, the built site served on 127.0.0.1 and the Qt reference
// game, set up before the file's tests and ended after them.
// Needs HC_SITE_DIR (the built site), HC_PIXEL_REFERENCE (the Qt reference program) and HC_RUNTIME_DIR.
import { after, before } from 'node:test';
import assert from 'node:assert/strict';
import { launch, open, reference, serve } from './driver.mjs';

export const kSeed = 12345;
export const site = process.env.HC_SITE_DIR;

export function useBrowser() {
  const it = { browser: null, server: null, origin: null };
  before(async () => {
    assert.ok(site && process.env.HC_PIXEL_REFERENCE && process.env.HC_RUNTIME_DIR,
              'HC_SITE_DIR, HC_PIXEL_REFERENCE and HC_RUNTIME_DIR are set');
    it.browser = await launch();
    it.server = await serve(site);
    it.origin = `http://127.0.0.1:${it.server.address().port}`;
  });
  after(async () => {
    await it.browser?.close();
    it.server?.close();
  });
  it.open = (options) => open(it.browser, it.origin, { seed: kSeed, ...options });
  it.reference = (seed = kSeed, scale = 1) =>
    reference(process.env.HC_PIXEL_REFERENCE, process.env.HC_RUNTIME_DIR, seed, scale);
  return it;
}

// What a browser test file shares: Debian's chromium and the built site (HC_SITE_DIR) on a server of its
// own, started before the file's tests and ended after them.
import { after, before } from 'node:test';
import assert from 'node:assert/strict';
import { launch, serve } from './driver.mjs';

// The returned object gets browser, server, origin and site once the file's tests start.
export function siteUnderTest(needs = []) {
  const fixture = { site: process.env.HC_SITE_DIR };
  before(async () => {
    for (const name of ['HC_SITE_DIR', ...needs]) assert.ok(process.env[name], `${name} is set`);
    fixture.browser = await launch();
    fixture.server = await serve(fixture.site);
    fixture.origin = `http://127.0.0.1:${fixture.server.address().port}`;
  });
  after(async () => {
    await fixture.browser?.close();
    fixture.server?.close();
  });
  return fixture;
}

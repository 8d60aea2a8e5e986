// The layer's conformance suite (tests/conformance) on the browser front end: the suite, built with the
// site beside it (conformance/ next to site/), runs in the page on the site's own desk.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { dirname } from 'node:path';
import { launch, serve } from './driver.mjs';

// The whole suite at one device pixel to a CSS pixel, and what the shared classes draw again at two.
const runs = [
  { name: 'the layer behaves in the page as on every front end', scale: 1, filter: process.env.HC_SUITE_FILTER },
  { name: 'at twice the density the page shows the faces the shared classes draw', scale: 2, filter: 'Faces.*' },
];

for (const run of runs) test(run.name, async () => {
  assert.ok(process.env.HC_SITE_DIR, 'HC_SITE_DIR is set');
  // The site first: a browser launched before a server that cannot start would keep the run waiting.
  const server = await serve(dirname(process.env.HC_SITE_DIR));
  const browser = await launch().catch((error) => {
    server.close();
    throw error;
  });
  try {
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, deviceScaleFactor: run.scale });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    if (process.env.HC_SUITE_CONSOLE) page.on('console', (m) => console.log('console:', m.text()));
    await page.goto(`http://127.0.0.1:${server.address().port}/conformance/conformance.html` +
                    (run.filter ? `?filter=${run.filter}` : ''));
    // A suite that hangs still says how far it came.
    const finished = await page.waitForFunction(() => window.conformance && window.conformance.result !== null,
                                                null, { timeout: Number(process.env.HC_SUITE_TIMEOUT || 60000) })
      .then(() => true, () => false);
    const { result, output } = await page.evaluate(() => ({ result: window.conformance?.result,
                                                            output: window.conformance?.output || [] }));
    if (!finished) output.push('the suite did not finish');
    const report = output.join('\n');
    console.log(report);
    assert.deepEqual(errors, []);
    assert.equal(result, 0, report.split('\n').filter((l) => /FAILED|Failure/.test(l)).join('\n'));
  } finally {
    await browser.close();
    server.close();
  }
});

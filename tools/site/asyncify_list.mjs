// Lists the functions of the program that are on its stack while it waits for the player, for Asyncify to
// instrument those alone. Plays every wait of waits.mjs in a site built with HC_ASYNCIFY_TRACE (Asyncify
// everywhere, the functions' names kept) and records the stack at each wait of the page's desk.
// Usage: node asyncify_list.mjs TRACE_SITE REFERENCE_TOOL RUNTIME_DIR OUT   (scripts/asyncify-list runs it)
import { writeFileSync } from 'node:fs';
import { launch, open, reference, serve } from '../../tests/web/driver.mjs';
import { kWaits } from '../../tests/web/waits.mjs';

const [site, tool, runtime, out] = process.argv.slice(2);
const kSeed = 12345;

// The page records the stack at each of the program's waits in this array, the whole stack.
function recordWaits() {
  Error.stackTraceLimit = Infinity;
  window.hcWaitStacks = [];
}

const ref = reference(tool, runtime, kSeed);
const browser = await launch();
const server = await serve(site);
const origin = `http://127.0.0.1:${server.address().port}`;
const names = new Set();
try {
  for (const wait of kWaits) {
    const options = wait.options || {};
    const page = await open(browser, origin, {
      seed: kSeed, ...options,
      init: () => {},
      route: async (p) => {
        await p.addInitScript(recordWaits);
        if (options.init) await p.addInitScript(options.init);
        if (options.route) await options.route(p);
      },
    });
    await wait.run(page, ref);
    const stacks = await page.evaluate(() => window.hcWaitStacks);
    if (!stacks.length) throw new Error(`${wait.name}: the program never waited`);
    for (const stack of stacks)
      for (const line of stack.split('\n')) {
        // "    at NAME (URL:wasm-function[INDEX]:0xOFFSET)"; the name may hold spaces and parentheses.
        const frame = /^\s*at (.*) \([^()]*:wasm-function\[\d+\]:0x[0-9a-f]+\)$/.exec(line);
        if (frame) names.add(frame[1]);
      }
    console.log(`${wait.name}: ${stacks.length} waits`);
    await page.context().close();
  }
} finally {
  await browser.close();
  server.close();
}
if (!names.has('main')) throw new Error('no wasm function names in the stacks: is the site built with HC_ASYNCIFY_TRACE?');
writeFileSync(out, [...names].sort().join('\n') + '\n');
console.log(`${names.size} functions can be on the stack while the program waits: ${out}`);

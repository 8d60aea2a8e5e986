// The tools that write the site's generated files, on planted faults: protocol.py refuses calls between the
// program and the page that protocol.h's lists do not name, and a link whose list of the functions that
// wait names a function the program lacks fails (asyncify_link.py). Needs no site and no browser.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const root = new URL('../../', import.meta.url).pathname;
const web = join(root, 'platform/web');
const tools = join(root, 'tools/site');
const python = (args) => spawnSync('/usr/bin/python3', args, { encoding: 'utf8' });

const sources = (folder, suffix) => readdirSync(folder).filter((f) => f.endsWith(suffix)).map((f) => join(folder, f));

describe('protocol.py', () => {
  const folder = mkdtempSync(join(tmpdir(), 'hc-protocol-'));
  const program = sources(web, '.cpp');
  const page = sources(join(web, 'page'), '.js');
  // protocol.js from the header, with the program's and the page's calls checked; a source replaced by a
  // planted copy where one is given.
  const run = (plant = {}) => {
    const copy = (file) => {
      if (!plant[file]) return file;
      const text = readFileSync(file, 'utf8');
      const planted = plant[file](text);
      assert.notEqual(planted, text, `the fault is planted in ${file}`);
      const path = join(folder, file.split('/').pop());
      writeFileSync(path, planted);
      return path;
    };
    return python([join(tools, 'protocol.py'), join(web, 'protocol.h'), join(folder, 'protocol.js'),
                   '--program', ...program.map(copy), '--page', ...page.map(copy)]);
  };

  test('the sources as they are agree with the lists', () => {
    const result = run();
    assert.equal(result.status, 0, result.stderr);
    assert.match(readFileSync(join(folder, 'protocol.js'), 'utf8'), /export const DeskCall = Object\.freeze\(\{ create: 2,/);
  });

  const bridge = join(web, 'bridge.cpp');
  const bridgeJs = join(web, 'page/bridge.js');
  const cases = [
    ['a desk call with another number of arguments', bridge,
     (t) => t.replace('Module.desk.keyUsed(!!used)', 'Module.desk.keyUsed(!!used, 0)'),
     /bridge\.cpp:\d+: calls the desk's keyUsed with 2 arguments, HC_DESK_CALLS says 1/],
    ['a desk call the list lacks', bridge,
     (t) => t.replace('Module.desk.later()', 'Module.desk.soon()'),
     /calls the desk's soon, which HC_DESK_CALLS does not list[\s\S]*HC_DESK_CALLS lists later, which the program never calls/],
    ['an export the list lacks', bridgeJs,
     (t) => t.replace('this.module._hc_paint()', 'this.module._hc_draw()'),
     /bridge\.js:\d+: calls the program's hc_draw, which HC_EXPORTS does not list/],
    ['an export called with another number of arguments', bridgeJs,
     (t) => t.replace('this.module._hc_timer(timer)', 'this.module._hc_timer(timer, 1)'),
     /calls the program's hc_timer with 2 arguments, HC_EXPORTS says 1/],
  ];
  for (const [what, file, plant, message] of cases) {
    test(`refuses ${what}`, () => {
      const result = run({ [file]: plant });
      assert.notEqual(result.status, 0);
      assert.match(result.stderr, message);
    });
  }

  test('gives the link the exports of the list, main first', () => {
    const result = python([join(tools, 'protocol.py'), '--link', join(web, 'protocol.h')]);
    assert.equal(result.status, 0, result.stderr);
    assert.match(result.stdout, /^-sEXPORTED_FUNCTIONS=\[_main,_hc_dispatch,[\w,]*_hc_protocol\];-sEXPORTED_RUNTIME_METHODS=\[ccall,UTF8ToString\]$/);
  });

  after(() => rmSync(folder, { recursive: true, force: true }));
});

describe('asyncify_link.py', () => {
  // A link that writes its -o file and the .wasm beside it and says on stderr what it is given to say.
  const link = (said) => {
    const folder = mkdtempSync(join(tmpdir(), 'hc-link-'));
    const out = join(folder, 'huecracker.js');
    const fake = `import sys; open(sys.argv[2], "w").close(); open(sys.argv[2][:-3] + ".wasm", "w").close(); ` +
                 `sys.stderr.write(${JSON.stringify(said)})`;
    const result = python([join(tools, 'asyncify_link.py'), join(web, 'asyncify-only.txt'),
                           '/usr/bin/python3', '-c', fake, '-o', out]);
    const kept = existsSync(out) || existsSync(join(folder, 'huecracker.wasm'));
    rmSync(folder, { recursive: true, force: true });
    return { ...result, kept };
  };

  test('keeps a link whose list names only functions the program has', () => {
    const result = link('warning: something else\n');
    assert.equal(result.status, 0, result.stderr);
    assert.ok(result.kept);
  });

  for (const said of ['warning: Asyncify onlylist contained a non-existing function name: Gone()\n',
                      'warning: Asyncify onlylist contained a non-matching pattern: Gone() (Gone\\28\\29)\n']) {
    test(`fails the link, and removes what it wrote, on "${said.trim()}"`, () => {
      const result = link(said);
      assert.notEqual(result.status, 0);
      assert.match(result.stderr, /asyncify-only\.txt names functions the program does not have:\n {2}Gone\(\)/);
      assert.ok(!result.kept);
    });
  }
});

// The site's server: what it sends for each kind of request, what it refuses, and that a hostile help file
// opened by itself runs nothing. Works on a small folder it makes; HC_SITE_DIR (the built site) for the
// check that every file of the real site has its type and its compressed copies.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, renameSync, rmSync, statSync, symlinkSync,
         writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';
import { launch, serve } from './driver.mjs';

const kPagePolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";
const kHelpPolicy = "default-src 'self'; img-src 'none'";
const kFilePolicy = "default-src 'none'; frame-ancestors 'none'; sandbox";
const kWorkerPolicy = "default-src 'none'; connect-src 'self'";
const kHostileHelp = '<h1>ヘルプ</h1><script>window.ran = 1</script><img src="x" onerror="window.ran = 2">';
const kScript = 'console.log("the page\'s script");\n'.repeat(40);

let top;
let server;
let port;

before(async () => {
  // The folder outside the site holds a secret; the site links to it, and holds a FIFO and a folder.
  top = mkdtempSync(join(tmpdir(), 'hc-serve-'));
  const site = join(top, 'site');
  mkdirSync(join(site, 'sub'), { recursive: true });
  writeFileSync(join(top, 'secret.txt'), 'secret');
  const page = (policy) => `<!DOCTYPE html><meta http-equiv="Content-Security-Policy" content="${policy}"><p>page`;
  const files = {
    'index.html': page(kPagePolicy), 'help.html': page(kHelpPolicy), 'start.js': kScript, 'desk.css': 'p {}',
    'huecracker.wasm': '\0asm', 'hcgothic.woff2': 'wOF2', 'icon.png': '\x89PNG', 'IMAGE.BMP': 'BM', 'Image2.bmp': 'BM',
    'HueCracker.HLP': kHostileHelp, 'README': 'plain', 'sub/inside.js': kScript, 'sw.js': kScript,
    'huecracker.webmanifest': '{}',
  };
  for (const [name, body] of Object.entries(files)) writeFileSync(join(site, name), body);
  // Compressed copies as the site's build makes them; the gzip one for a file without a brotli one too.
  writeFileSync(join(site, 'start.js.br'), brotliCompressSync(kScript));
  writeFileSync(join(site, 'start.js.gz'), gzipSync(kScript));
  writeFileSync(join(site, 'sub/inside.js.gz'), gzipSync(kScript));
  symlinkSync('/', join(site, 'rootlink'));
  symlinkSync(join(top, 'secret.txt'), join(site, 'secret.js'));
  symlinkSync(join(site, 'sub/inside.js'), join(site, 'linked.js'));
  execFileSync('mkfifo', [join(site, 'fifo.BMP')]);
  server = await serve(site);
  port = server.address().port;
});

after(() => {
  server?.close();
  if (top) rmSync(top, { recursive: true, force: true });
});

// A request with the path as written, not normalised by a URL parser.
function get(path, { method = 'GET', headers = {} } = {}) {
  return new Promise((done, fail) => {
    const r = request({ host: '127.0.0.1', port, path, method, headers }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers,
                                      body: Buffer.concat(chunks) }));
    });
    r.setTimeout(5000, () => r.destroy(new Error(`no answer to ${path}`)));
    r.on('error', fail);
    r.end();
  });
}

const html = 'text/html; charset=utf-8';
const js = 'text/javascript; charset=utf-8';
const plain = 'text/plain; charset=utf-8';
const served = [
  ['/', html, `${kPagePolicy}; frame-ancestors 'none'`],
  ['/index.html', html, `${kPagePolicy}; frame-ancestors 'none'`],
  ['/help.html?file=HueCracker.HLP', html, `${kHelpPolicy}; frame-ancestors 'none'`],
  ['/start.js', js], ['/desk.css', 'text/css; charset=utf-8'], ['/huecracker.wasm', 'application/wasm'],
  ['/hcgothic.woff2', 'font/woff2'], ['/icon.png', 'image/png'], ['/IMAGE.BMP', 'image/bmp'],
  ['/Image2.bmp', 'image/bmp'], ['/HueCracker.HLP', plain], ['/README', 'application/octet-stream'],
  ['/sub/inside.js', js], ['/linked.js', js], ['/%73tart.js', js],
  // The service worker may fetch the site's files, which it keeps.
  ['/sw.js', js, kWorkerPolicy], ['/huecracker.webmanifest', 'application/manifest+json'],
];
const refused = [
  ['a symlink out of the folder', '/rootlink/etc/hostname', 404],
  ['a symlink to a file outside', '/secret.js', 404],
  ['.. in the path', '/../secret.txt', 404],
  ['.. after a folder', '/sub/../../secret.txt', 404],
  ['encoded ..', '/%2e%2e/secret.txt', 404],
  ['encoded .. in capitals, after a folder', '/sub/%2E%2E/%2E%2E/secret.txt', 404],
  ['an encoded slash', '/sub%2finside.js', 404],
  ['an encoded slash in capitals with ..', '/..%2F..%2Fsecret.txt', 404],
  ['an encoded backslash', '/sub%5cinside.js', 404],
  ['an encoded NUL', '/start.js%00.png', 404],
  ['a folder', '/sub', 404],
  ['a folder with its slash', '/sub/', 404],
  ['a FIFO', '/fifo.BMP', 404],
  ['a missing file', '/nothing.js', 404],
  ['a broken escape', '/%zz', 400],
];

describe('the site\'s server', () => {
  for (const [path, type, policy = kFilePolicy] of served) {
    test(`${path} is sent as ${type}, with the safe headers`, async () => {
      const r = await get(path);
      assert.equal(r.status, 200);
      assert.equal(r.headers['content-type'], type);
      assert.equal(r.headers['content-security-policy'], policy);
      assert.equal(r.headers['x-content-type-options'], 'nosniff');
      assert.equal(r.headers['referrer-policy'], 'no-referrer');
      assert.equal(r.headers['cache-control'], 'no-cache');
      assert.equal(r.headers.vary, 'Accept-Encoding');
      assert.ok(r.headers.etag);
      assert.equal(Number(r.headers['content-length']), r.body.length);
    });
  }

  for (const [name, path, status] of refused) {
    test(`${name} is refused (${path})`, async () => {
      const r = await get(path);
      assert.equal(r.status, status);
      assert.equal(r.headers['content-type'], plain);
      assert.equal(r.headers['x-content-type-options'], 'nosniff');
      assert.doesNotMatch(r.body.toString(), /secret|root:/);
    });
  }

  const encodings = [
    ['/start.js', undefined, undefined], ['/start.js', 'identity', undefined], ['/start.js', 'gzip, deflate, br', 'br'],
    ['/start.js', 'gzip', 'gzip'], ['/start.js', 'br;q=0, gzip;q=0.5', 'gzip'], ['/start.js', 'br;q=0, gzip;q=0', undefined],
    ['/start.js', '*', 'br'], ['/start.js', 'br;q=0, *', 'gzip'], ['/sub/inside.js', 'br, gzip', 'gzip'],
    ['/sub/inside.js', 'br', undefined], ['/desk.css', 'br, gzip', undefined],
  ];
  for (const [path, accept, encoding] of encodings) {
    test(`${path} asked with Accept-Encoding ${accept ?? '(none)'} comes ${encoding ?? 'as it is'}`, async () => {
      const r = await get(path, { headers: accept ? { 'Accept-Encoding': accept } : {} });
      assert.equal(r.status, 200);
      assert.equal(r.headers['content-encoding'], encoding);
      assert.equal(r.headers.vary, 'Accept-Encoding');
      assert.equal(r.headers['content-type'], path.endsWith('.css') ? 'text/css; charset=utf-8' : js);
      const body = encoding === 'br' ? brotliDecompressSync(r.body) : encoding === 'gzip' ? gunzipSync(r.body) : r.body;
      assert.equal(body.toString(), path.endsWith('.css') ? 'p {}' : kScript);
    });
  }

  test('HEAD sends the headers alone; other methods are refused; a known tag is answered with 304', async () => {
    const head = await get('/start.js', { method: 'HEAD', headers: { 'Accept-Encoding': 'br' } });
    assert.equal(head.status, 200);
    assert.equal(head.body.length, 0);
    assert.equal(Number(head.headers['content-length']), brotliCompressSync(kScript).length);
    assert.equal((await get('/start.js', { method: 'POST' })).status, 405);
    const again = await get('/start.js', { headers: { 'Accept-Encoding': 'br', 'If-None-Match': head.headers.etag } });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    // Each encoding has its own tag.
    const gz = await get('/start.js', { headers: { 'Accept-Encoding': 'gzip', 'If-None-Match': head.headers.etag } });
    assert.equal(gz.status, 200);
    assert.equal(gz.headers['content-encoding'], 'gzip');
  });

  test('under a prefix: the folder without its slash is redirected, nothing outside it is sent, and a ' +
       'switched link is followed at the next request', async () => {
    const other = join(top, 'other');
    mkdirSync(other);
    writeFileSync(join(other, 'index.html'), '<!DOCTYPE html><p>the next build');
    symlinkSync(join(top, 'site'), join(top, 'current'));
    const under = await serve(join(top, 'current'), 0, { prefix: '/games/hc/' });
    try {
      const at = (path) => fetch(`http://127.0.0.1:${under.address().port}${path}`, { redirect: 'manual' });
      for (const [path, location] of [['/games/hc', '/games/hc/'], ['/games/hc?test', '/games/hc/?test']]) {
        const r = await at(path);
        assert.deepEqual([r.status, r.headers.get('location'), r.headers.get('content-security-policy')],
                         [301, location, kFilePolicy], path);
      }
      for (const path of ['/', '/sw.js', '/games/hcx/', '/games/', '/games/hc/sub'])
        assert.equal((await at(path)).status, 404, path);
      assert.equal((await at('/games/hc/sw.js')).headers.get('content-security-policy'), kWorkerPolicy);
      assert.match(await (await at('/games/hc/?test')).text(), /<p>page/);
      // The deploy's switch: the link now names the next build.
      symlinkSync(other, join(top, 'current.new'));
      renameSync(join(top, 'current.new'), join(top, 'current'));
      assert.match(await (await at('/games/hc/')).text(), /the next build/);
    } finally {
      under.close();
    }
  });

  test('every file of the built site has its type and its compressed copies where they save', async () => {
    const site = process.env.HC_SITE_DIR;
    assert.ok(site, 'HC_SITE_DIR is set');
    const built = await serve(site);
    try {
      const at = `http://127.0.0.1:${built.address().port}/`;
      const names = readdirSync(site, { recursive: true })
        .filter((n) => !/\.(br|gz)$/.test(n) && statSync(join(site, n)).isFile());
      assert.ok(names.includes('res/dense.json') && names.includes('huecracker.wasm'), names.join(' '));
      for (const name of names) {
        const r = await fetch(at + name.split('/').map(encodeURIComponent).join('/'),
                              { headers: { 'Accept-Encoding': 'br, gzip' } });
        assert.equal(r.status, 200, name);
        const type = r.headers.get('content-type');
        assert.notEqual(type, 'application/octet-stream', `${name} has a type`);
        assert.equal(type.startsWith('text/html'), name.endsWith('.html'), `${name} is a page only if it is one`);
        // Only what is compressed already goes as it is.
        if (!/\.(woff2|png)$/.test(name)) assert.equal(r.headers.get('content-encoding'), 'br', name);
        assert.deepEqual(Buffer.from(await r.arrayBuffer()), readFileSync(join(site, name)), name);
      }
    } finally {
      built.close();
    }
  });

  test('the example nginx configuration sends the pages\' own policies and the help file as text', () => {
    const source = (name) => readFileSync(new URL('../../platform/web/' + name, import.meta.url), 'utf8');
    const conf = readFileSync(new URL('../../packaging/web/nginx.conf', import.meta.url), 'utf8');
    // The policy of an address that was sent whole, by the first of the map's patterns that matches it.
    const map = /map \$status:\$uri \$hc_policy \{([^}]*)\}/.exec(conf);
    assert.ok(map, 'nginx.conf maps each address to its policy');
    const rules = [...map[1].matchAll(/^\s*(\S+) "([^"]*)";$/gm)].map(([, pattern, policy]) => [pattern, policy]);
    const sent = (path) => {
      const key = `200:${path}`;
      const rule = rules.find(([p]) => p !== 'default' && new RegExp(p.slice(1)).test(key)) ||
                   rules.find(([p]) => p === 'default');
      return rule[1];
    };
    const meta = (page) => /http-equiv="Content-Security-Policy" content="([^"]*)"/.exec(source('page/' + page))[1];
    for (const prefix of ['/', '/games/huecracker/']) {
      assert.equal(sent(prefix), `${meta('index.html')}; frame-ancestors 'none'`);
      assert.equal(sent(prefix + 'index.html'), `${meta('index.html')}; frame-ancestors 'none'`);
      assert.equal(sent(prefix + 'help.html'), `${meta('help.html')}; frame-ancestors 'none'`);
      assert.equal(sent(prefix + 'start.js'), kFilePolicy);
      assert.equal(sent(prefix + 'sw.js'), kWorkerPolicy);
    }
    assert.match(conf, /^\s*text\/plain hlp;$/m);
  });

  test('a hostile help file opened by itself shows as text and runs nothing', async () => {
    const browser = await launch();
    try {
      const page = await browser.newPage();
      await page.goto(`http://127.0.0.1:${port}/HueCracker.HLP`);
      assert.equal(await page.evaluate(() => document.contentType), 'text/plain');
      assert.equal(await page.evaluate(() => window.ran ?? 0), 0);
      assert.equal(await page.locator('img, script').count(), 0);
      assert.match(await page.locator('body').textContent(), /<script>window.ran = 1<\/script>/);
    } finally {
      await browser.close();
    }
  });
});

// The example nginx configuration (packaging/web/nginx.conf) in Debian's nginx, on a free loopback port, with
// the site published by scripts/deploy: the headers of each kind of file at the sub-path, the folder without
// its slash, a second deploy served whole, the site at another sub-path by its one line, and the game played
// from it in chromium.
// Needs HC_SITE_DIR (the built site) and nginx (scripts/deps web).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { launch } from './driver.mjs';

const kRoot = new URL('../../', import.meta.url).pathname;
const kExample = readFileSync(join(kRoot, 'packaging/web/nginx.conf'), 'utf8');
const kBrotli = '/usr/lib/nginx/modules/ngx_http_brotli_static_module.so';
const kLocation = /^ {4}location ~ \^\/games\/huecracker\(\?<hc_path>\/\.\*\)\?\$ \{$/m;
const meta = (page) => /http-equiv="Content-Security-Policy" content="([^"]*)"/.exec(
  readFileSync(join(kRoot, 'platform/web/page', page), 'utf8'))[1];

const freePort = () => new Promise((resolve) => {
  const s = createServer().listen(0, '127.0.0.1', () => {
    const { port } = s.address();
    s.close(() => resolve(port));
  });
});

// The response to a GET with these request headers, its body as sent (not decoded).
function get(port, path, headers = {}) {
  return new Promise((done, fail) => {
    const r = request({ host: '127.0.0.1', port, path, headers }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers,
                                      body: Buffer.concat(chunks) }));
    });
    r.on('error', fail);
    r.end();
  });
}

const decoded = (r) => (r.headers['content-encoding'] === 'br' ? brotliDecompressSync(r.body)
  : r.headers['content-encoding'] === 'gzip' ? gunzipSync(r.body) : r.body);

// nginx on the example configuration with this location line, the site from dir/current; stopped by stop().
// Without Debian's brotli module it sends the gzip copies alone.
async function nginx(top, name, dir, location) {
  const port = await freePort();
  const brotli = existsSync(kBrotli);
  let site = kExample.replace('listen 80;', `listen 127.0.0.1:${port};`)
    .replaceAll('/var/www/huecracker/current', join(dir, 'current'));
  assert.match(site, kLocation, 'the example has the one line of the site\'s address');
  if (location) site = site.replace(kLocation, location);
  if (!brotli) site = site.replace(/^\s*brotli_static on;$/m, '');
  writeFileSync(join(top, `${name}.site.conf`), site);
  const temp = join(top, 'temp');
  const conf = join(top, `${name}.conf`);
  writeFileSync(conf, [
    ...(brotli ? [`load_module ${kBrotli};`] : []),
    'daemon off;', 'master_process off;', `pid ${join(top, name + '.pid')};`,
    ...(process.getuid?.() === 0 ? ['user root;'] : []),
    'events {}',
    `http { access_log off; client_body_temp_path ${temp}; proxy_temp_path ${temp}; fastcgi_temp_path ${temp};`,
    `  uwsgi_temp_path ${temp}; scgi_temp_path ${temp}; include ${join(top, name + '.site.conf')}; }`,
  ].join('\n'));
  const server = spawn('nginx', ['-p', top, '-e', join(top, name + '.log'), '-c', conf], { stdio: 'inherit' });
  const exited = new Promise((resolve) => server.on('exit', resolve));
  for (const deadline = Date.now() + 10000; ;) {
    try {
      await get(port, '/');
      break;
    } catch {
      assert.ok(Date.now() < deadline && server.exitCode === null, `nginx serves on port ${port}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }
  return { port, brotli, stop: () => { server.kill(); return exited; } };
}

describe('the example nginx configuration in Debian\'s nginx', () => {
  const it = {};
  before(async () => {
    assert.ok(process.env.HC_SITE_DIR, 'HC_SITE_DIR is set');
    it.top = mkdtempSync(join(tmpdir(), 'hc-nginx-'));
    it.dir = join(it.top, 'www');
    execFileSync(join(kRoot, 'scripts/deploy'), [it.dir, process.env.HC_SITE_DIR], { stdio: 'ignore' });
    it.server = await nginx(it.top, 'example', it.dir);
  });
  after(async () => {
    await it.server?.stop();
    if (it.top) rmSync(it.top, { recursive: true, force: true });
  });

  test('each kind of file at the sub-path has its type, its policy and its compressed copy', async () => {
    const page = `${meta('index.html')}; frame-ancestors 'none'`;
    const file = "default-src 'none'; frame-ancestors 'none'; sandbox";
    const cases = [
      ['/games/huecracker/?test', 'text/html; charset=utf-8', page],
      ['/games/huecracker/index.html', 'text/html; charset=utf-8', page],
      ['/games/huecracker/help.html', 'text/html; charset=utf-8', `${meta('help.html')}; frame-ancestors 'none'`],
      ['/games/huecracker/sw.js', 'text/javascript; charset=utf-8', "default-src 'none'; connect-src 'self'"],
      ['/games/huecracker/start.js', 'text/javascript; charset=utf-8', file],
      ['/games/huecracker/huecracker.wasm', 'application/wasm', file],
      ['/games/huecracker/HueCracker.HLP', 'text/plain; charset=utf-8', file],
      ['/games/huecracker/res/dense.json', 'application/json', file],
    ];
    for (const [path, type, policy] of cases) {
      const r = await get(it.server.port, path, { 'Accept-Encoding': 'br, gzip' });
      assert.equal(r.status, 200, path);
      assert.deepEqual([r.headers['content-type'], r.headers['content-security-policy'], r.headers['cache-control'],
                        r.headers['x-content-type-options'], r.headers.vary],
                       [type, policy, 'no-cache', 'nosniff', 'Accept-Encoding'], path);
      assert.equal(r.headers['content-encoding'], it.server.brotli ? 'br' : 'gzip', path);
      const name = path.replace('/games/huecracker/', '').replace(/^\?test$/, 'index.html');
      assert.ok(decoded(r).equals(readFileSync(join(it.dir, 'current', name))), `${path} is the file's bytes`);
    }
  });

  test('the folder without its slash goes to the one with it; nothing outside the site is served', async () => {
    for (const [path, location] of [['/games/huecracker', '/games/huecracker/'],
                                    ['/games/huecracker?test', '/games/huecracker/?test']]) {
      const r = await get(it.server.port, path);
      assert.deepEqual([r.status, r.headers.location], [301, location], path);
    }
    for (const path of ['/', '/index.html', '/games/huecracker/nothing', '/games/huecracker/../huecracker/sw.js.x'])
      assert.equal((await get(it.server.port, path)).status, 404, path);
  });

  test('a second deploy is served whole, its compressed copies with it', async () => {
    const next = join(it.top, 'next');
    cpSync(process.env.HC_SITE_DIR, next, { recursive: true, preserveTimestamps: true });
    execFileSync('/usr/bin/python3', [join(kRoot, 'tools/site/offline.py'), '--restamp', next, 'next']);
    execFileSync(join(kRoot, 'scripts/deploy'), [it.dir, next], { stdio: 'ignore' });
    for (const encoding of ['br, gzip', 'gzip', 'identity']) {
      const r = await get(it.server.port, '/games/huecracker/', { 'Accept-Encoding': encoding });
      assert.match(decoded(r).toString(), /<meta name="hc-build" content="next">/, encoding);
    }
  });

  test('the site at another sub-path, by its one line, plays in chromium under its service worker', async () => {
    const other = await nginx(it.top, 'other', it.dir, '    location ~ ^/huecracker-beta(?<hc_path>/.*)?$ {');
    const browser = await launch();
    try {
      assert.equal((await get(other.port, '/games/huecracker/')).status, 404);
      const page = await browser.newPage();
      const errors = [];
      page.on('pageerror', (e) => errors.push(e.message));
      await page.goto(`http://127.0.0.1:${other.port}/huecracker-beta`);
      await page.waitForFunction(() => performance.getEntriesByName('hc-main-window').length > 0, null,
                                 { timeout: 15000 });
      assert.equal(new URL(page.url()).pathname, '/huecracker-beta/');
      const scope = await page.evaluate(async () => (await navigator.serviceWorker.ready).scope);
      assert.equal(new URL(scope).pathname, '/huecracker-beta/');
      assert.deepEqual(errors, []);
    } finally {
      await browser.close();
      await other.stop();
    }
  });
});

// Serves a folder of static files on 127.0.0.1, for playing the site locally and for its tests, with the
// headers a host of the site should send (README: "Publishing the site").
// Usage: node serve.mjs FOLDER [PORT [PREFIX]]   (PORT 0 or none: a free port; the address is printed)
// PREFIX is the folder of the address the site is served under ("/games/huecracker/"; "/" when none).
// FOLDER may be a link that a deploy switches: each request follows it anew.
import { createServer } from 'node:http';
import { closeSync, constants, fstatSync, openSync, readFileSync, realpathSync } from 'node:fs';
import { extname, join, sep } from 'node:path';

// By the name's ending, in any case. Anything else is sent as bytes, never as a page.
const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.woff2': 'font/woff2', '.png': 'image/png', '.bmp': 'image/bmp',
  '.hlp': 'text/plain; charset=utf-8', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
};
// Files built beside each file, by the Content-Encoding they hold, in the order of preference.
const kEncodings = [['br', '.br'], ['gzip', '.gz']];
// A file that is not a page runs nothing and loads nothing even when opened by itself.
const kFilePolicy = "default-src 'none'; frame-ancestors 'none'; sandbox";
// The service worker runs under its own response's policy: it fetches the site's files to keep them, and
// nothing else.
const kWorkerPolicy = "default-src 'none'; connect-src 'self'";

// The policy of a page is the one its <meta> tag states, so that the page and its header never disagree;
// no page may be framed by another site.
function pagePolicy(html) {
  const meta = /<meta\s+http-equiv="Content-Security-Policy"\s+content="([^"]*)"/i.exec(html);
  return meta ? `${meta[1]}; frame-ancestors 'none'` : "default-src 'none'; frame-ancestors 'none'";
}

// The encodings the client takes, from Accept-Encoding (q=0 refuses one; * stands for the rest).
function acceptedEncodings(header) {
  const q = new Map();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const p = params.map((s) => s.trim()).find((s) => s.startsWith('q='));
    q.set(name, p ? Number(p.slice(2)) : 1);
  }
  return kEncodings.map(([name]) => name).filter((name) => (q.has(name) ? q.get(name) : q.get('*') ?? 0) > 0);
}

// The path under the folder that a request names, as its parts, or null for one the server refuses: outside
// the prefix, encoded slashes and backslashes, NUL, "." and ".." parts. A path ending in "/" names the
// folder's page.
function requestedParts(url, prefix) {
  const raw = url.split(/[?#]/, 1)[0];
  if (!raw.startsWith(prefix) || /%2f|%5c|%00|\\/i.test(raw)) return null;
  const path = decodeURIComponent(raw.slice(prefix.length - 1)); // throws URIError on a bad escape
  if (path.includes('\0')) return null;
  const parts = (path.endsWith('/') ? path + 'index.html' : path).slice(1).split('/');
  return parts.every((p) => p !== '' && p !== '.' && p !== '..') ? parts : null;
}

// Where a request for a folder of pages without its slash (the prefix itself, "/games/huecracker") is sent:
// the same address with its slash, so that the page's own addresses resolve inside the folder.
function folderAddress(root, url, prefix) {
  const at = url.search(/[?#]|$/);
  const raw = url.slice(0, at);
  if (raw.endsWith('/')) return null;
  let parts;
  try {
    parts = requestedParts(raw + '/', prefix);
  } catch {
    return null;
  }
  const page = parts && openInside(root, join(root, ...parts));
  if (!page) return null;
  closeSync(page.fd);
  return raw + '/' + url.slice(at);
}

// Opens a regular file whose real path lies inside the folder; null for anything else. Opening never blocks
// (a FIFO), and the checked file is the one read. The site's files are small and local: each step is a plain
// call, not a round trip through the thread pool, which made the page's requests at once wait on each other.
function openInside(root, path) {
  let real;
  try {
    real = realpathSync(path);
  } catch {
    return null;
  }
  if (!real.startsWith(root + sep)) return null;
  let fd;
  try {
    fd = openSync(real, constants.O_RDONLY | constants.O_NONBLOCK | constants.O_NOFOLLOW);
  } catch {
    return null;
  }
  try {
    const info = fstatSync(fd);
    if (info.isFile()) return { fd, info };
  } catch {
    // Not a file that can be sent.
  }
  closeSync(fd);
  return null;
}

// The folder's real path as it is now (a deploy may have switched its link), or null.
function realFolder(folder) {
  try {
    return realpathSync(folder);
  } catch {
    return null;
  }
}

// Starts the server; resolves to it once it listens.
export async function serve(folder, port = 0, { prefix = '/' } = {}) {
  if (!/^\/(.*\/)?$/.test(prefix)) throw new Error(`the prefix ${prefix} is not a folder of the address ("/.../")`);
  realpathSync(folder);
  const server = createServer((request, response) => {
    const root = realFolder(folder);
    const headers = { 'X-Content-Type-Options': 'nosniff', 'Referrer-Policy': 'no-referrer' };
    const refuse = (status, text) => {
      response.writeHead(status, { ...headers, 'Content-Type': 'text/plain; charset=utf-8',
                                   'Content-Security-Policy': kFilePolicy, 'Cache-Control': 'no-store',
                                   ...(status === 405 ? { Allow: 'GET, HEAD' } : {}) });
      response.end(text);
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') return refuse(405, 'method not allowed');
    let parts;
    try {
      parts = requestedParts(request.url, prefix);
    } catch {
      return refuse(400, 'bad request');
    }
    const path = root && parts && join(root, ...parts);
    const found = path && openInside(root, path);
    if (!found) {
      const moved = root && folderAddress(root, request.url, prefix);
      if (!moved) return refuse(404, 'not found');
      response.writeHead(301, { ...headers, Location: moved, 'Content-Security-Policy': kFilePolicy,
                                'Cache-Control': 'no-cache', 'Content-Length': 0 });
      return response.end();
    }
    let chosen = found;
    let encoding = null;
    try {
      for (const name of acceptedEncodings(request.headers['accept-encoding'])) {
        const suffix = kEncodings.find(([n]) => n === name)[1];
        const variant = openInside(root, path + suffix);
        // One older than the file was not made from it.
        if (variant && variant.info.mtimeMs >= found.info.mtimeMs) {
          chosen = variant;
          encoding = name;
          break;
        }
        if (variant) closeSync(variant.fd);
      }
      const ext = extname(path).toLowerCase();
      const type = kTypes[ext] || 'application/octet-stream';
      // Every file keeps its name from build to build, so a visitor asks each time whether it changed (a
      // tag answered with 304), and never mixes the files of two builds.
      const { mtimeMs, size } = found.info;
      const tag = `"${Math.trunc(mtimeMs).toString(36)}-${size.toString(36)}${encoding ? '-' + encoding : ''}"`;
      Object.assign(headers, { 'Content-Type': type, 'Cache-Control': 'no-cache', ETag: tag, Vary: 'Accept-Encoding' });
      // A page's own bytes are read once, for its policy and, when it goes out as it is, its body.
      const plain = ext === '.html' || chosen === found ? readFileSync(found.fd) : null;
      headers['Content-Security-Policy'] = ext === '.html' ? pagePolicy(plain.toString('utf8'))
                                         : parts[parts.length - 1] === 'sw.js' ? kWorkerPolicy : kFilePolicy;
      if (encoding) headers['Content-Encoding'] = encoding;
      const wanted = request.headers['if-none-match'];
      if (wanted && (wanted.trim() === '*' || wanted.split(',').some((t) => t.trim().replace(/^W\//, '') === tag))) {
        response.writeHead(304, headers);
        response.end();
        return;
      }
      const body = chosen === found ? plain : readFileSync(chosen.fd);
      response.writeHead(200, { ...headers, 'Content-Length': body.length });
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      if (!response.headersSent) refuse(500, 'cannot read the file');
    } finally {
      closeSync(found.fd);
      if (chosen !== found) closeSync(chosen.fd);
    }
  });
  return new Promise((done) => server.listen(port, '127.0.0.1', () => done(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port, prefix = '/'] = process.argv.slice(2);
  const server = await serve(folder || '.', Number(port || 0), { prefix });
  console.log(`http://127.0.0.1:${server.address().port}${prefix}`);
}

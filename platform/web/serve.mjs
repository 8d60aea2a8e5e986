// Serves a folder of static files on 127.0.0.1, for playing the site locally and for its tests.
// Usage: node serve.mjs FOLDER [PORT]   (PORT 0 or none: a free port; the address is printed)
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.woff2': 'font/woff2', '.png': 'image/png', '.bmp': 'image/bmp',
  '.BMP': 'image/bmp', '.HLP': 'text/html; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
};

// Starts the server; resolves to it once it listens. A path outside the folder is never served.
export function serve(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    try {
      const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
      const file = normalize(join(root, path === '/' ? 'index.html' : path));
      if (!file.startsWith(root + sep) || request.method !== 'GET' && request.method !== 'HEAD') throw new Error();
      if (!(await stat(file)).isFile()) throw new Error();
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
                                'Content-Length': body.length, 'Cache-Control': 'no-cache' });
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
    }
  });
  return new Promise((done) => server.listen(port, '127.0.0.1', () => done(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port] = process.argv.slice(2);
  const server = await serve(folder || '.', Number(port || 0));
  console.log(`http://127.0.0.1:${server.address().port}/`);
}

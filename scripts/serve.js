// A static file server on 127.0.0.1 for the web build: node scripts/serve.js ROOT [PORT] [PAGE]
// Prints one line with the page's address; PORT 0 picks a free port.
//
// Sends a file's brotli (.br) or gzip (.gz) copy made beside it by the build when the browser takes that
// encoding. Files named after their contents (index.0123456789ab.wasm) never change, so browsers keep them
// for a year without asking; every other file carries a validator (ETag) and is checked on each use, which
// costs a small "not modified" answer when it has not changed.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.scn': 'text/plain; charset=utf-8', '.json': 'application/json',
};
const root = path.resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 8080);
const page = process.argv[4] || '';
const contentNamed = /\.[0-9a-f]{12}\.[a-z]+$/;

/// The encodings the request accepts (q=0 refuses one).
function accepted(request) {
  const header = String(request.headers['accept-encoding'] || '');
  const taken = new Set();
  for (const part of header.split(',')) {
    const [name, ...options] = part.trim().split(';');
    const q = options.map((o) => o.trim()).find((o) => o.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) {
      taken.add(name.trim().toLowerCase());
    }
  }
  return taken;
}

function statOrNull(file) {
  try {
    const stat = fs.statSync(file);
    return stat.isFile() ? stat : null;
  } catch (error) {
    return null;
  }
}

const server = http.createServer(function (request, response) {
  const url = new URL(request.url, 'http://127.0.0.1');
  let file = path.join(root, decodeURIComponent(url.pathname));
  if (file !== root && !file.startsWith(root + path.sep)) {
    response.writeHead(403).end();
    return;
  }
  try {
    if (fs.statSync(file).isDirectory()) {
      file = path.join(file, 'index.html');
    }
  } catch (error) {
    // Not there: answered below.
  }
  const original = statOrNull(file);
  if (!original) {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    return;
  }
  const encodings = accepted(request);
  let sent = file;
  let encoding = null;
  for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (encodings.has(name) && statOrNull(file + suffix)) {
      sent = file + suffix;
      encoding = name;
      break;
    }
  }
  const stat = statOrNull(sent);
  const tag = '"' + crypto.createHash('sha1').update(`${sent}:${stat.size}:${stat.mtimeMs}`).digest('hex').slice(0, 20) +
              '"';
  const headers = {
    'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': contentNamed.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
    'ETag': tag,
    'Last-Modified': stat.mtime.toUTCString(),
    'Vary': 'Accept-Encoding',
  };
  if (encoding) {
    headers['Content-Encoding'] = encoding;
  }
  if (request.headers['if-none-match'] === tag) {
    response.writeHead(304, headers).end();
    return;
  }
  headers['Content-Length'] = stat.size;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  fs.createReadStream(sent).pipe(response);
});
server.listen(port, '127.0.0.1', function () {
  console.log(`Harbour City is served at http://127.0.0.1:${server.address().port}/${page}`);
});

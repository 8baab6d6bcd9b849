// A static file server on 127.0.0.1 for the web build: node scripts/serve.js ROOT [PORT] [PAGE]
// Prints one line with the page's address; PORT 0 picks a free port.
'use strict';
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

const server = http.createServer(function (request, response) {
  const url = new URL(request.url, 'http://127.0.0.1');
  let file = path.join(root, decodeURIComponent(url.pathname));
  if (!file.startsWith(root)) {
    response.writeHead(403).end();
    return;
  }
  fs.stat(file, function (error, stat) {
    if (!error && stat.isDirectory()) {
      file = path.join(file, 'index.html');
    }
    fs.readFile(file, function (readError, data) {
      if (readError) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      response.end(data);
    });
  });
});
server.listen(port, '127.0.0.1', function () {
  console.log(`Harbour City is served at http://127.0.0.1:${server.address().port}/${page}`);
});

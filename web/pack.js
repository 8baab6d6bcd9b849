// Makes the hosted page from the linker's output: node pack.js STAGE_FOLDER OUTPUT_FOLDER
// The program's files (index.js, index.wasm) are named after a hash of their contents, so that a server
// may let browsers keep them for good; the page, its manifest and the service worker keep their names and
// are checked on every visit. Each text or program file also gets a brotli (.br) and a gzip (.gz) copy for
// servers that send them as they are. The service worker learns the version and the files to keep.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [stage, output] = process.argv.slice(2);
if (!stage || !output) {
  console.error('usage: node pack.js STAGE_FOLDER OUTPUT_FOLDER');
  process.exit(2);
}
const here = __dirname;
const hash = (data) => crypto.createHash('sha256').update(data).digest('hex').slice(0, 12);
const read = (name) => fs.readFileSync(path.join(stage, name));

const wasm = read('index.wasm');
const wasmName = `index.${hash(wasm)}.wasm`;
const script = read('index.js').toString('utf8');
if (!script.includes("'index.wasm'") && !script.includes('"index.wasm"')) {
  throw new Error('pack.js: index.js does not name index.wasm; the loader changed');
}
const scriptText = script.replace(/(['"])index\.wasm\1/g, `$1${wasmName}$1`);
const scriptName = `index.${hash(scriptText)}.js`;
const pageText = read('index.html').toString('utf8');
if (!/src="index\.js"/.test(pageText)) {
  throw new Error('pack.js: index.html does not load index.js; the shell changed');
}
const page = pageText.replace(/src="index\.js"/, `src="${scriptName}"`);
const manifest = fs.readFileSync(path.join(here, 'manifest.webmanifest'));
const files = new Map([
  ['index.html', Buffer.from(page)], [scriptName, Buffer.from(scriptText)], [wasmName, wasm],
  ['manifest.webmanifest', manifest], ['icon-192.png', read('icon-192.png')], ['icon-512.png', read('icon-512.png')],
]);
const version = hash(Buffer.concat([...files.entries()].map(([name, data]) => Buffer.concat([Buffer.from(name), data]))));
const worker = fs.readFileSync(path.join(here, 'sw.js'), 'utf8')
  .replace("'VERSION'", `'${version}'`)
  .replace("['FILES']", JSON.stringify(['./', ...files.keys()]));
files.set('sw.js', Buffer.from(worker));

fs.mkdirSync(output, { recursive: true });
const written = new Set();
for (const [name, data] of files) {
  fs.writeFileSync(path.join(output, name), data);
  written.add(name);
  if (!name.endsWith('.png')) {
    fs.writeFileSync(path.join(output, name + '.br'), zlib.brotliCompressSync(data, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length },
    }));
    fs.writeFileSync(path.join(output, name + '.gz'), zlib.gzipSync(data, { level: 9 }));
    written.add(name + '.br');
    written.add(name + '.gz');
  }
}
// Files of earlier builds (older hashes) would only be served stale.
for (const name of fs.readdirSync(output)) {
  if (!written.has(name)) {
    fs.rmSync(path.join(output, name), { recursive: true, force: true });
  }
}
console.log(`pack.js: version ${version}: ${scriptName}, ${wasmName}`);

// Draws the app icons (a harbour skyline at dusk over the water) as PNG files: node icons.js OUTPUT_FOLDER
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

function crc32(bytes) {
  let crc = ~0;
  for (const byte of bytes) {
    crc ^= byte;
    for (let bit = 0; bit < 8; ++bit) {
      crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
    }
  }
  return ~crc >>> 0;
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

function png(size, pixel) {
  const rows = Buffer.alloc(size * (size * 3 + 1));
  for (let y = 0; y < size; ++y) {
    rows[y * (size * 3 + 1)] = 0;
    for (let x = 0; x < size; ++x) {
      const [r, g, b] = pixel(x / size, y / size);
      const at = y * (size * 3 + 1) + 1 + x * 3;
      rows[at] = r;
      rows[at + 1] = g;
      rows[at + 2] = b;
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;
  header[9] = 2;
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
}

const mix = (a, b, t) => a.map((v, i) => Math.round(v + (b[i] - v) * t));
// Building tops along the skyline, as [left, right, top] in icon units.
const buildings = [[0.16, 0.26, 0.42], [0.26, 0.34, 0.50], [0.34, 0.46, 0.32], [0.46, 0.53, 0.46],
                   [0.53, 0.65, 0.38], [0.65, 0.72, 0.52], [0.72, 0.84, 0.44]];
const horizon = 0.62;

function pixel(x, y) {
  const sunDistance = Math.hypot(x - 0.5, y - 0.40);
  if (y < horizon) {
    for (const [left, right, top] of buildings) {
      if (x >= left && x < right && y >= top) {
        // Lit windows on a regular grid.
        const wx = ((x - left) * 40) % 1;
        const wy = ((y - top) * 40) % 1;
        return wx > 0.35 && wx < 0.75 && wy > 0.3 && wy < 0.7 ? [242, 179, 61] : [22, 38, 58];
      }
    }
    if (sunDistance < 0.16) {
      return [246, 196, 92];
    }
    return mix([36, 62, 104], [232, 132, 86], y / horizon);
  }
  const wave = Math.sin(x * 40 + y * 90) > 0.85 && Math.abs(x - 0.5) < 0.22 ? 0.6 : 0;
  return mix(mix([28, 74, 110], [12, 30, 52], (y - horizon) / (1 - horizon)), [246, 196, 92], wave);
}

const folder = process.argv[2] || '.';
fs.mkdirSync(folder, { recursive: true });
for (const size of [192, 512]) {
  fs.writeFileSync(path.join(folder, `icon-${size}.png`), png(size, pixel));
}

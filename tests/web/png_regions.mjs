// Reads 8-bit RGB(A) PNG files (what the game's screenshots are) and
// compares two pictures by the mean colour of the cells of a grid: the main
// regions of a screen (sky, street, buttons, panels) must agree, while an
// animation phase or a few pixels of antialiasing may differ.
import { inflateSync } from 'node:zlib';

export function readPng(bytes) {
  const signature = '89504e470d0a1a0a';
  if (bytes.subarray(0, 8).toString('hex') !== signature) throw new Error('not a PNG');
  let offset = 8;
  let width = 0, height = 0, colourType = 0;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('latin1', offset + 4, offset + 8);
    const chunk = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = chunk.readUInt32BE(0);
      height = chunk.readUInt32BE(4);
      if (chunk[8] !== 8 || chunk[12] !== 0) throw new Error('only 8-bit, non-interlaced PNG');
      colourType = chunk[9];
    } else if (type === 'IDAT') {
      data.push(chunk);
    }
    offset += 12 + length;
  }
  const channels = { 2: 3, 6: 4 }[colourType];
  if (!channels) throw new Error(`PNG colour type ${colourType} not handled`);
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? pixels[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + x] = value & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

// Mean RGB of each cell of a columns x rows grid.
export function cellMeans(image, columns, rows) {
  const means = [];
  for (let row = 0; row < rows; ++row) {
    for (let column = 0; column < columns; ++column) {
      const x0 = Math.floor((column * image.width) / columns);
      const x1 = Math.floor(((column + 1) * image.width) / columns);
      const y0 = Math.floor((row * image.height) / rows);
      const y1 = Math.floor(((row + 1) * image.height) / rows);
      const sum = [0, 0, 0];
      for (let y = y0; y < y1; ++y) {
        for (let x = x0; x < x1; ++x) {
          const at = (y * image.width + x) * image.channels;
          for (let c = 0; c < 3; ++c) sum[c] += image.pixels[at + c];
        }
      }
      const count = (x1 - x0) * (y1 - y0);
      means.push(sum.map((s) => s / count));
    }
  }
  return means;
}

// The cells whose mean colours differ by more than tolerance (the largest
// of the three channel differences), with where they are.
export function differingCells(a, b, { columns = 6, rows = 10, tolerance = 24 } = {}) {
  if (a.width !== b.width || a.height !== b.height) {
    return [{ cell: 'size', a: `${a.width}x${a.height}`, b: `${b.width}x${b.height}` }];
  }
  const ma = cellMeans(a, columns, rows);
  const mb = cellMeans(b, columns, rows);
  const differing = [];
  ma.forEach((mean, i) => {
    const difference = Math.max(...mean.map((v, c) => Math.abs(v - mb[i][c])));
    if (difference > tolerance) {
      differing.push({ cell: `${i % columns},${Math.floor(i / columns)}`, difference: Math.round(difference) });
    }
  });
  return differing;
}

// The pixels of a rectangle ({x, y, width, height}, top-left origin) that
// stand out from its most common colour: the ink of a text on its
// background, whatever colour that is.
export function inkMask(image, rect) {
  const x0 = Math.max(0, Math.floor(rect.x)), y0 = Math.max(0, Math.floor(rect.y));
  const x1 = Math.min(image.width, Math.ceil(rect.x + rect.width));
  const y1 = Math.min(image.height, Math.ceil(rect.y + rect.height));
  const colourAt = (x, y) => {
    const at = (y * image.width + x) * image.channels;
    return [image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]];
  };
  const counts = new Map();
  for (let y = y0; y < y1; ++y) {
    for (let x = x0; x < x1; ++x) {
      const key = colourAt(x, y).map((c) => c >> 4).join(',');
      counts.set(key, (counts.get(key) || 0) + 1);
    }
  }
  const common = [...counts.entries()].sort((a, b) => b[1] - a[1])[0];
  const background = common ? common[0].split(',').map((c) => Number(c) * 16 + 8) : [0, 0, 0];
  const mask = [];
  for (let y = y0; y < y1; ++y) {
    for (let x = x0; x < x1; ++x) {
      const colour = colourAt(x, y);
      mask.push(colour.reduce((sum, c, i) => sum + Math.abs(c - background[i]), 0) > 96 ? 1 : 0);
    }
  }
  return { width: x1 - x0, height: y1 - y0, mask, ink: mask.reduce((a, b) => a + b, 0) };
}

// How many places two masks of the same size disagree.
export function maskDifference(a, b) {
  if (a.width !== b.width || a.height !== b.height) return Infinity;
  return a.mask.reduce((sum, bit, i) => sum + (bit !== b.mask[i] ? 1 : 0), 0);
}

// Reads the PNG files the browser and the game save (8-bit RGB or RGBA, not interlaced) and compares two
// pictures block by block, so that one small wrong picture stands out where a whole-frame average would
// drown it among the edges that anti-aliasing moves by a shade.
import { readFileSync } from "node:fs";
import { inflateSync } from "node:zlib";

export function readPng(file) {
  const data = readFileSync(file);
  if (data.readUInt32BE(0) !== 0x89504e47) throw new Error(`${file} is not a PNG`);
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (offset < data.length) {
    const length = data.readUInt32BE(offset);
    const type = data.toString("latin1", offset + 4, offset + 8);
    const body = data.subarray(offset + 8, offset + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      channels = { 2: 3, 6: 4 }[colour];
      if (depth !== 8 || !channels || interlace) throw new Error(`${file}: only 8-bit RGB/RGBA, not interlaced`);
    } else if (type === "IDAT") {
      idat.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const rgb = new Uint8Array(width * height * 3);
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = new Uint8Array(stride);
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? out[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = (line[i] + predicted) & 0xff;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 3; k++) rgb[(y * width + x) * 3 + k] = out[x * channels + k];
    }
    previous = out;
  }
  return { width, height, rgb };
}

// How far each pixel of `a` is from the nearest match among the pixels of `b` around the same place
// (within `reach` pixels), summed over the three channels: a picture drawn a pixel aside, as two
// renderers may round a position differently, costs little; a different picture costs its whole
// difference.
function nearestDistances(a, b, reach) {
  const out = new Float32Array(a.width * a.height);
  for (let y = 0; y < a.height; y++) {
    for (let x = 0; x < a.width; x++) {
      const i = (y * a.width + x) * 3;
      let best = Infinity;
      for (let dy = -reach; dy <= reach && best > 0; dy++) {
        const yy = y + dy;
        if (yy < 0 || yy >= b.height) continue;
        for (let dx = -reach; dx <= reach; dx++) {
          const xx = x + dx;
          if (xx < 0 || xx >= b.width) continue;
          const j = (yy * b.width + xx) * 3;
          const d = Math.abs(a.rgb[i] - b.rgb[j]) + Math.abs(a.rgb[i + 1] - b.rgb[j + 1]) + Math.abs(a.rgb[i + 2] - b.rgb[j + 2]);
          if (d < best) best = d;
        }
      }
      out[y * a.width + x] = best;
    }
  }
  return out;
}

// The block of `block` x `block` pixels that differs most between the two pictures, on average per
// channel (0..255), each picture's pixels matched within a pixel in the other, with where it is.
export function worstBlock(a, b, block, reach = 1) {
  if (a.width !== b.width || a.height !== b.height)
    throw new Error(`the pictures differ in size: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  const ab = nearestDistances(a, b, reach);
  const ba = nearestDistances(b, a, reach);
  let worst = { difference: 0, x: 0, y: 0 };
  for (let by = 0; by < a.height; by += block) {
    for (let bx = 0; bx < a.width; bx += block) {
      let sumAb = 0, sumBa = 0, count = 0;
      for (let y = by; y < Math.min(by + block, a.height); y++) {
        for (let x = bx; x < Math.min(bx + block, a.width); x++) {
          sumAb += ab[y * a.width + x];
          sumBa += ba[y * a.width + x];
          count += 3;
        }
      }
      const difference = Math.max(sumAb, sumBa) / count;
      if (difference > worst.difference) worst = { difference, x: bx, y: by };
    }
  }
  return worst;
}

// The page's pictures against the native headless runner's pictures of the
// same frames: the page's canvas is taken as PNG data at each moment, the
// runner writes its PNG files with `shot`, and the browser decodes and
// compares them, so that only the verdict crosses over.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { nativeGame, scratch } from './harness.mjs';

// The headless runner against the same service, on a stage of the page's size,
// running `script` (the language of docs/headless.md); returns the folder that
// its shots are written to.
export function nativeRun(service, script, { width, height, seed, lang }) {
  const dir = scratch();
  fs.writeFileSync(path.join(dir, 'script.txt'), script);
  execFileSync(nativeGame, ['--headless', '--script', path.join(dir, 'script.txt'), '--out', dir,
    '--stage', `${width}x${height}`, '--seed', String(seed), '--lang', lang, '--manufacturer', 'Browser',
    '--service', service.url, '--ca', service.cert], { stdio: ['ignore', 'ignore', 'inherit'] });
  return dir;
}

// Runs in the page. Cairo and the browser antialias edges and glyphs a little
// differently, so a pixel counts as wrong only when no pixel of the other
// picture within one pixel of it comes within `tolerance` in every channel:
// edges that land a fraction of a pixel apart pass, a shape, mask, layer or
// glyph that is missing or misplaced does not. Returns the wrong pixels' count
// and bounds, and with `keep` a map of the wrong pixels as PNG data.
async function comparePngs([pagePng, nativePng, tolerance, keep]) {
  const pixels = async (png) => {
    const image = await createImageBitmap(new Blob([Uint8Array.from(atob(png), (c) => c.charCodeAt(0))]),
      { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const g = new OffscreenCanvas(image.width, image.height).getContext('2d');
    g.drawImage(image, 0, 0);
    return g.getImageData(0, 0, image.width, image.height);
  };
  const [pageImage, nativeImage] = [await pixels(pagePng), await pixels(nativePng)];
  const width = pageImage.width, height = pageImage.height;
  if (nativeImage.width !== width || nativeImage.height !== height)
    return { wrong: Infinity, sizes: [[width, height], [nativeImage.width, nativeImage.height]] };
  const a = pageImage.data, b = nativeImage.data;
  const marks = new Uint8ClampedArray(a.length);
  // Whether pixel i of `p` and pixel j of `q` are within the tolerance.
  const near = (p, i, q, j) => Math.abs(p[i] - q[j]) <= tolerance && Math.abs(p[i + 1] - q[j + 1]) <= tolerance &&
    Math.abs(p[i + 2] - q[j + 2]) <= tolerance;
  const matched = (from, to, x, y) => {
    const i = (y * width + x) * 4;
    for (let yy = Math.max(0, y - 1); yy <= Math.min(height - 1, y + 1); ++yy)
      for (let xx = Math.max(0, x - 1); xx <= Math.min(width - 1, x + 1); ++xx)
        if (near(from, i, to, (yy * width + xx) * 4)) return true;
    return false;
  };
  let wrong = 0, x0 = width, y0 = height, x1 = -1, y1 = -1;
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      if (near(a, (y * width + x) * 4, b, (y * width + x) * 4) || (matched(a, b, x, y) && matched(b, a, x, y))) continue;
      ++wrong;
      x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
      marks.set([255, 0, 0, 255], (y * width + x) * 4);
    }
  const result = { wrong, where: wrong ? [x0, y0, x1 - x0 + 1, y1 - y0 + 1] : null };
  if (keep) {
    const pngOf = async (pixels) => {
      const c = new OffscreenCanvas(width, height);
      c.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
      const bytes = new Uint8Array(await (await c.convertToBlob()).arrayBuffer());
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(text);
    };
    result.files = { wrong: await pngOf(marks) };
  }
  return result;
}

// The page's canvas now, as PNG data (base64).
export async function canvasPng(page) {
  return page.evaluate(() => Module.canvas.toDataURL('image/png').split(',')[1]);
}

// Compares a picture of the page (`canvasPng`) with the native shot `file`.
// When more than `limit` pixels are wrong, or always with CUPZOO_PICTURES set
// to a folder, the page's picture and a map of the wrong pixels are written
// beside the native shot (NAME-page.png, NAME-wrong.png) and named in the result.
export async function compareWithNative(page, pagePng, file, { tolerance, limit }) {
  const keepAll = process.env.CUPZOO_PICTURES;
  const nativePng = fs.readFileSync(file).toString('base64');
  let result = await page.evaluate(comparePngs, [pagePng, nativePng, tolerance, !!keepAll]);
  if (!keepAll && result.wrong > limit) result = await page.evaluate(comparePngs, [pagePng, nativePng, tolerance, true]);
  if (result.files) {
    const base = path.join(keepAll || path.dirname(file), path.basename(file, '.png'));
    if (keepAll) fs.copyFileSync(file, `${base}.png`);
    fs.writeFileSync(`${base}-page.png`, Buffer.from(pagePng, 'base64'));
    fs.writeFileSync(`${base}-wrong.png`, Buffer.from(result.files.wrong, 'base64'));
    result.files = `${base}{,-page,-wrong}.png`;
  }
  return result;
}

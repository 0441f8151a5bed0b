// Scan cleanup: the page filters over RGBA pixel rows (alpha untouched) and the tool's fixed numbers.

export type CleanupMode = 'bradley' | 'enhanced' | 'grayscale' | 'original';

export const MODES: readonly CleanupMode[] = ['bradley', 'enhanced', 'grayscale', 'original'];

/** Pages are rendered at this scale (144 pixels per inch); grey and colour pages are stored as JPEG of this quality. */
export const RENDER_SCALE = 2;
export const JPEG_QUALITY = 0.9;

export const SENSITIVITY = { min: 2, max: 40, initial: 15 } as const;

/** ITU-R BT.601 luminance, as a real number. */
export function luminance(r: number, g: number, b: number): number {
  return 0.299 * r + 0.587 * g + 0.114 * b;
}

/** Red, green and blue become the luminance with its fraction dropped. */
export function grayscale(data: Uint8ClampedArray): void {
  for (let p = 0; p < data.length; p += 4) {
    const l = Math.floor(luminance(data[p], data[p + 1], data[p + 2]));
    data[p] = data[p + 1] = data[p + 2] = l;
  }
}

/** Bright pixels (luminance above 200) become white; the rest are brightened by 1.25 (the array clamps and rounds halves to even). */
export function enhanced(data: Uint8ClampedArray): void {
  for (let p = 0; p < data.length; p += 4) {
    if (luminance(data[p], data[p + 1], data[p + 2]) > 200) {
      data[p] = data[p + 1] = data[p + 2] = 255;
    } else {
      data[p] *= 1.25;
      data[p + 1] *= 1.25;
      data[p + 2] *= 1.25;
    }
  }
}

/** The adaptive threshold's window side for an image `width` pixels wide (halves rounded upwards). */
export function windowSize(width: number): number {
  return Math.max(15, Math.round(width / 16));
}

/**
 * Adaptive threshold: a pixel turns black when it is darker than its window's mean luminance by more than
 * `sensitivity` (a fraction), else white. Window sums come from a double-precision integral image.
 */
export function bradley(data: Uint8ClampedArray, width: number, height: number, sensitivity: number): void {
  const half = Math.floor(windowSize(width) / 2);
  const lum = new Float64Array(width * height);
  for (let i = 0, p = 0; i < lum.length; i++, p += 4) lum[i] = luminance(data[p], data[p + 1], data[p + 2]);
  const integral = new Float64Array(width * height);
  for (let y = 0; y < height; y++) {
    let row = 0;
    for (let x = 0; x < width; x++) {
      const i = y * width + x;
      row += lum[i];
      integral[i] = row + (y > 0 ? integral[i - width] : 0);
    }
  }
  const at = (x: number, y: number) => (x < 0 || y < 0 ? 0 : integral[y * width + x]);
  const keep = 1 - sensitivity;
  for (let y = 0; y < height; y++) {
    const y0 = Math.max(0, y - half);
    const y1 = Math.min(height - 1, y + half);
    for (let x = 0; x < width; x++) {
      const x0 = Math.max(0, x - half);
      const x1 = Math.min(width - 1, x + half);
      const count = (x1 - x0 + 1) * (y1 - y0 + 1);
      const sum = at(x1, y1) - at(x0 - 1, y1) - at(x1, y0 - 1) + at(x0 - 1, y0 - 1);
      const i = y * width + x;
      const value = lum[i] * count < sum * keep ? 0 : 255;
      const p = i * 4;
      data[p] = data[p + 1] = data[p + 2] = value;
    }
  }
}

/** Applies `mode` to the pixels in place; `sensitivityPercent` is the slider's value. */
export function applyFilter(mode: CleanupMode, data: Uint8ClampedArray, width: number, height: number, sensitivityPercent: number): void {
  if (mode === 'grayscale') grayscale(data);
  else if (mode === 'enhanced') enhanced(data);
  else if (mode === 'bradley') bradley(data, width, height, sensitivityPercent / 100);
}

/** The rendered size of a page shown `width` × `height` points: whole pixels at scale 2, fractions dropped. */
export function renderedSize(width: number, height: number): [number, number] {
  return [Math.floor(width * RENDER_SCALE), Math.floor(height * RENDER_SCALE)];
}

/**
 * How a cleaned page is stored: black and white as one bit per pixel, greyscale as a one-channel JPEG, colour as an
 * RGB JPEG. (Black and white as JPEG was 40 times its input and blurred the edges it had just made sharp.)
 */
export type PageStorage = 'bilevel' | 'gray' | 'colour';

export function pageStorage(mode: CleanupMode): PageStorage {
  return mode === 'bradley' ? 'bilevel' : mode === 'grayscale' ? 'gray' : 'colour';
}

/**
 * Black-and-white RGBA pixels as 1-bit rows, most significant bit first, each row padded to whole bytes; 1 is white
 * (a PDF DeviceGray image of 1 bit per component). A pixel is white when its red value is at least 128.
 */
export function packBilevel(rgba: Uint8ClampedArray, width: number, height: number): Uint8Array {
  const stride = Math.ceil(width / 8);
  const out = new Uint8Array(stride * height);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      if (rgba[(y * width + x) * 4] >= 128) out[y * stride + (x >> 3)] |= 0x80 >> (x & 7);
    }
  }
  return out;
}

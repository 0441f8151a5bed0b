import type { FilterStep } from '../../engines/image/filters';
import type { ImageTarget } from '../../engines/image/formats';
import type { Rect, RenderPlan } from '../../engines/image/render';
import { baseName, extensionOf } from '../../kit/fileName';

/** Target formats in display order. */
export const TARGET_FORMATS: readonly ImageTarget[] = ['webp', 'png', 'jpg', 'avif', 'gif', 'bmp', 'tiff', 'ico'];

/** Lower case, with jpeg → jpg and tif → tiff. */
export function normaliseFormat(extension: string | undefined): string {
  const ext = (extension ?? '').trim().toLowerCase();
  return ext === 'jpeg' ? 'jpg' : ext === 'tif' ? 'tiff' : ext;
}

export function asTarget(extension: string | undefined): ImageTarget | undefined {
  const ext = normaliseFormat(extension);
  return (TARGET_FORMATS as readonly string[]).includes(ext) ? (ext as ImageTarget) : undefined;
}

/** Text after the last dot of a file name, normalised; "" without a dot. */
export function fileFormat(fileName: string): string {
  return normaliseFormat(extensionOf(fileName));
}

export type OptionValue = string | number | boolean;
export type OptionValues = Record<string, OptionValue>;

export interface Recipe {
  id: 'shopify' | 'marketplace' | 'website';
  slug: string;
  format: ImageTarget;
  square: boolean;
  width: number;
  height: number;
  quality: number;
  es: { name: string; detail: string };
  en: { name: string; detail: string };
}

export const RECIPES: readonly Recipe[] = [
  { id: 'shopify', slug: 'catalogue', format: 'webp', square: true, width: 1200, height: 1200, quality: 82,
    es: { name: 'Tienda online', detail: 'Cuadrada · 1200 × 1200 · WebP ligero' },
    en: { name: 'Online store', detail: 'Square · 1200 × 1200 · lightweight WebP' } },
  { id: 'marketplace', slug: 'marketplace', format: 'jpg', square: true, width: 1000, height: 1000, quality: 86,
    es: { name: 'Marketplace', detail: 'Cuadrada · 1000 × 1000 · JPG compatible' },
    en: { name: 'Marketplace', detail: 'Square · 1000 × 1000 · compatible JPG' } },
  { id: 'website', slug: 'website', format: 'webp', square: false, width: 1600, height: 1600, quality: 82,
    es: { name: 'Web sin recortar', detail: 'Máximo 1600 px · conserva la proporción · WebP' },
    en: { name: 'Website, no crop', detail: '1600 px max · keeps proportions · WebP' } },
];

export const DEFAULT_RECIPE_ID = 'shopify';
export const SAVED_RECIPE_KEY = 'zelto-product-photo-recipe';

/** The recipe with that id, or the first one for an unknown id. */
export function recipeById(id: string | undefined): Recipe {
  return RECIPES.find((r) => r.id === id) ?? RECIPES[0];
}

function knownRecipe(id: string | undefined): Recipe | undefined {
  return RECIPES.find((r) => r.id === id);
}

/** The option values a recipe lays over the target's defaults. */
export function recipeOptionValues(recipe: Recipe): OptionValues {
  return { quality: recipe.quality, resizeMode: 'personalizado', width: recipe.width, height: recipe.height, maintainAspect: true };
}

/** The stored recipe's id, or undefined for missing, malformed or unknown records. */
export function parseSavedRecipe(stored: string | null | undefined): Recipe['id'] | undefined {
  if (!stored) return undefined;
  try {
    const record: unknown = JSON.parse(stored);
    const id = record && typeof record === 'object' ? (record as { presetId?: unknown }).presetId : undefined;
    return typeof id === 'string' ? knownRecipe(id)?.id : undefined;
  } catch {
    return undefined;
  }
}

export function savedRecipeRecord(id: Recipe['id'], now: Date): string {
  return JSON.stringify({ presetId: id, savedAt: now.toISOString() });
}

/** A number option; a cleared field (the empty text) and anything non-numeric count as 0. */
export function numberOption(values: OptionValues, id: string, fallback = 0): number {
  const v = values[id];
  if (v === undefined) return fallback;
  const n = typeof v === 'number' ? v : typeof v === 'string' && v.trim() !== '' ? Number(v) : 0;
  return Number.isFinite(n) ? n : 0;
}

const flag = (values: OptionValues, id: string) => values[id] === true;
const round = (v: number) => Math.floor(v + 0.5);

/**
 * The part of the image to draw: the crop (clipped to this image, since one crop serves a whole batch of
 * differently sized images; whole image when nothing of it lies inside), else the centred square of a square
 * recipe, else everything.
 */
export function sourceRect(width: number, height: number, crop: Rect | undefined, squareRecipe: boolean): Rect {
  if (crop) {
    const x = Math.max(0, Math.min(crop.x, width));
    const y = Math.max(0, Math.min(crop.y, height));
    const w = Math.min(crop.x + crop.w, width) - x;
    const h = Math.min(crop.y + crop.h, height) - y;
    if (w >= 1 && h >= 1) return { x, y, w, h };
  }
  if (squareRecipe && width !== height && width > 0 && height > 0) {
    const side = Math.min(width, height);
    return { x: round((width - side) / 2), y: round((height - side) / 2), w: side, h: side };
  }
  return { x: 0, y: 0, w: width, h: height };
}

/** Output size for a source of W × H under the resize options (never below 1 pixel on a side). */
export function outputSize(W: number, H: number, values: OptionValues): { width: number; height: number } {
  const mode = String(values.resizeMode ?? 'original');
  let width = W;
  let height = H;
  if (mode.endsWith('%')) {
    const factor = Number(mode.slice(0, -1)) / 100;
    if (Number.isFinite(factor) && factor > 0) {
      width = round(W * factor);
      height = round(H * factor);
    }
  } else if (mode === 'personalizado') {
    const boxW = Math.max(0, numberOption(values, 'width'));
    const boxH = Math.max(0, numberOption(values, 'height'));
    if (boxW && boxH) {
      if (values.maintainAspect !== false) {
        const scale = Math.min(boxW / W, boxH / H);
        width = round(W * scale);
        height = round(H * scale);
      } else {
        width = boxW;
        height = boxH;
      }
    } else if (boxW) {
      width = boxW;
      height = round((boxW / W) * H);
    } else if (boxH) {
      height = boxH;
      width = round((boxH / H) * W);
    }
  }
  return { width: Math.max(1, Math.round(width)), height: Math.max(1, Math.round(height)) };
}

export function rotationOf(values: OptionValues): RenderPlan['rotation'] {
  const r = Number(values.rotation ?? 0);
  return r === 90 || r === 180 || r === 270 ? r : 0;
}

/** The colour filters the options switch on, in drawing order; neutral values add nothing. */
export function filterSteps(values: OptionValues): FilterStep[] {
  const steps: FilterStep[] = [];
  if (flag(values, 'grayscale')) steps.push({ fn: 'grayscale', amount: 1 });
  if (flag(values, 'sepia')) steps.push({ fn: 'sepia', amount: 1 });
  if (flag(values, 'invert')) steps.push({ fn: 'invert', amount: 1 });
  const percent = (id: string, fn: 'brightness' | 'contrast' | 'saturate') => {
    const v = numberOption(values, id, 100);
    if (v !== 100) steps.push({ fn, amount: v / 100 });
  };
  percent('brightness', 'brightness');
  percent('contrast', 'contrast');
  percent('saturation', 'saturate');
  const hue = numberOption(values, 'hueRotate');
  if (hue !== 0) steps.push({ fn: 'hue-rotate', amount: hue });
  const blur = numberOption(values, 'blur');
  if (blur !== 0) steps.push({ fn: 'blur', amount: blur });
  return steps;
}

/** Targets without transparency get the background colour behind the image. */
export function backgroundFor(target: ImageTarget, values: OptionValues): string | undefined {
  if (target !== 'jpg' && target !== 'bmp') return undefined;
  const colour = String(values.bgColor ?? '');
  return /^#[0-9a-f]{6}$/i.test(colour) ? colour : '#ffffff';
}

/** Encoder quality 0..1 from the `quality` option (85 when unset). */
export function encoderQuality(values: OptionValues): number {
  const q = numberOption(values, 'quality', 85);
  return Math.min(100, Math.max(1, q || 85)) / 100;
}

/** The largest image an ICO directory entry can describe. */
export const ICO_MAX_SIZE = 256;

/** A size shrunk to fit a square box, keeping its aspect (never below 1 pixel); unchanged when it fits. */
export function fitInto(size: { width: number; height: number }, box: number): { width: number; height: number } {
  const scale = Math.min(1, box / size.width, box / size.height);
  if (scale === 1) return size;
  return { width: Math.max(1, Math.round(size.width * scale)), height: Math.max(1, Math.round(size.height * scale)) };
}

/** Everything the drawing needs for one image of `width` × `height`; an icon is fitted into 256 × 256. */
export function renderPlanFor(width: number, height: number, target: ImageTarget, values: OptionValues,
  crop: Rect | undefined, recipeId: string | undefined): RenderPlan {
  const source = sourceRect(width, height, crop, !!knownRecipe(recipeId)?.square);
  const size = outputSize(source.w, source.h, values);
  const out = target === 'ico' ? fitInto(size, ICO_MAX_SIZE) : size;
  return {
    source,
    outWidth: out.width,
    outHeight: out.height,
    rotation: rotationOf(values),
    flipHorizontal: flag(values, 'flipHorizontal'),
    flipVertical: flag(values, 'flipVertical'),
    background: backgroundFor(target, values),
    filters: filterSteps(values),
  };
}

/** Output file name: the input's base name with the target extension, plus the recipe's slug when one is selected. */
export function outputName(fileName: string, target: ImageTarget, recipeId?: string): string {
  const base = baseName(fileName);
  const recipe = knownRecipe(recipeId);
  if (!recipe) return `${base}.${target}`;
  return `${base || 'image'}-${recipe.slug}.${target}`;
}

// ---- Crop dialog geometry (displayed pixels) ----

export const MIN_CROP_BOX = 6;
export type Handle = 'nw' | 'ne' | 'sw' | 'se';

/** Flips negative sizes, clamps the origin to the image and the size to [6, room left in the image]. */
export function normaliseCropBox(box: Rect, bounds: { width: number; height: number }): Rect {
  let { x, y, w, h } = box;
  if (w < 0) { x += w; w = -w; }
  if (h < 0) { y += h; h = -h; }
  x = Math.min(Math.max(0, x), bounds.width);
  y = Math.min(Math.max(0, y), bounds.height);
  w = Math.min(Math.max(MIN_CROP_BOX, w), Math.max(0, bounds.width - x));
  h = Math.min(Math.max(MIN_CROP_BOX, h), Math.max(0, bounds.height - y));
  return { x, y, w, h };
}

/** The box after dragging a corner handle by (dx, dy) from where the drag started. */
export function dragHandle(start: Rect, handle: Handle, dx: number, dy: number): Rect {
  let { x, y, w, h } = start;
  if (handle === 'nw' || handle === 'sw') { x += dx; w -= dx; } else { w += dx; }
  if (handle === 'nw' || handle === 'ne') { y += dy; h -= dy; } else { h += dy; }
  return { x, y, w, h };
}

/** The box moved by (dx, dy), kept wholly inside the image. */
export function moveCropBox(start: Rect, dx: number, dy: number, bounds: { width: number; height: number }): Rect {
  return {
    ...start,
    x: Math.min(Math.max(0, start.x + dx), Math.max(0, bounds.width - start.w)),
    y: Math.min(Math.max(0, start.y + dy), Math.max(0, bounds.height - start.h)),
  };
}

/** A displayed box in source pixels: each value scaled and rounded, sizes at least 1. */
export function cropToSource(box: Rect, scale: number): Rect {
  return {
    x: round(box.x * scale),
    y: round(box.y * scale),
    w: Math.max(1, round(box.w * scale)),
    h: Math.max(1, round(box.h * scale)),
  };
}

export function cropToDisplay(crop: Rect, scale: number): Rect {
  return { x: crop.x / scale, y: crop.y / scale, w: crop.w / scale, h: crop.h / scale };
}

/** The size label of a displayed box, in source pixels. */
export function cropLabel(box: Rect, scale: number): string {
  return `${round(box.w * scale)} × ${round(box.h * scale)}`;
}

/** Preview size for a surface: scaled to at most 320 pixels wide, never up. */
export function previewSize(width: number, height: number): { width: number; height: number } {
  const scale = Math.min(1, 320 / width);
  return { width: round(width * scale), height: round(height * scale) };
}

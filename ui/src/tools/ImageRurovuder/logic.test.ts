import { describe, expect, it } from 'vitest';
import { CONVERSION_PAGES, splitConversionKey } from '../../catalogue';
import {
  asTarget, fitInto, cropLabel, cropToSource, dragHandle, encoderQuality, filterSteps, moveCropBox, normaliseCropBox, outputName,
  outputSize, parseSavedRecipe, recipeById, recipeOptionValues, renderPlanFor, sourceRect, type OptionValues,
} from './logic';

const DEFAULTS: OptionValues = {
  quality: 85, resizeMode: 'original', rotation: '0', grayscale: false, width: 0, height: 0, maintainAspect: true,
  brightness: 100, contrast: 100, saturation: 100, hueRotate: 0, blur: 0, sepia: false, invert: false,
  flipHorizontal: false, flipVertical: false, bgColor: '#ffffff',
};
const recipeValues = (id: string) => ({ ...DEFAULTS, ...recipeOptionValues(recipeById(id)) });

describe('render plan', () => {
  it.each([
    ['shopify on 4000 × 3000: centred square, 1200²', 4000, 3000, 'shopify', { x: 500, y: 0, w: 3000, h: 3000 }, 1200, 1200],
    ['shopify on a portrait photo', 3000, 4001, 'shopify', { x: 0, y: 501, w: 3000, h: 3000 }, 1200, 1200],
    ['marketplace on a square image takes it whole', 500, 500, 'marketplace', { x: 0, y: 0, w: 500, h: 500 }, 1000, 1000],
    ['website fits 1600 box without cropping', 4000, 3000, 'website', { x: 0, y: 0, w: 4000, h: 3000 }, 1600, 1200],
  ])('%s', (_, w, h, id, source, outW, outH) => {
    const plan = renderPlanFor(w, h, recipeById(id).format, recipeValues(id), undefined, id);
    expect(plan.source).toEqual(source);
    expect([plan.outWidth, plan.outHeight]).toEqual([outW, outH]);
  });

  it('a crop wins over the recipe square and is clipped to a smaller image of the batch', () => {
    const crop = { x: 100, y: 50, w: 400, h: 300 };
    expect(renderPlanFor(4000, 3000, 'webp', recipeValues('shopify'), crop, 'shopify').source).toEqual(crop);
    expect(sourceRect(300, 200, crop, false)).toEqual({ x: 100, y: 50, w: 200, h: 150 });
    expect(sourceRect(80, 40, crop, false)).toEqual({ x: 0, y: 0, w: 80, h: 40 });
  });

  it('only jpg and bmp get a background, and bad colours fall back to white', () => {
    const values = { ...DEFAULTS, bgColor: '#102030' };
    expect(renderPlanFor(10, 10, 'jpg', values, undefined, '').background).toBe('#102030');
    expect(renderPlanFor(10, 10, 'bmp', { ...values, bgColor: 'red' }, undefined, '').background).toBe('#ffffff');
    for (const target of ['png', 'webp', 'avif', 'gif', 'tiff', 'ico'] as const) {
      expect(renderPlanFor(10, 10, target, values, undefined, '').background).toBeUndefined();
    }
  });

  it('rotation and flips pass through; unknown rotations are none', () => {
    const plan = renderPlanFor(400, 300, 'ico', { ...DEFAULTS, rotation: '90', flipVertical: true }, undefined, '');
    expect([plan.rotation, plan.flipHorizontal, plan.flipVertical]).toEqual([90, false, true]);
    expect(renderPlanFor(4, 3, 'png', { ...DEFAULTS, rotation: '45' }, undefined, '').rotation).toBe(0);
  });
});

describe('output size', () => {
  it.each([
    ['custom width only keeps proportion', 1600, 900, { resizeMode: 'personalizado', width: 800, height: 0 }, [800, 450]],
    ['custom height only, cleared width field', 1600, 900, { resizeMode: 'personalizado', width: '', height: 450 }, [800, 450]],
    ['custom box without aspect stretches', 1600, 900, { resizeMode: 'personalizado', width: 800, height: 800, maintainAspect: false }, [800, 800]],
    ['custom box with aspect fits inside', 1600, 900, { resizeMode: 'personalizado', width: 800, height: 800 }, [800, 450]],
    ['custom box may enlarge', 100, 50, { resizeMode: 'personalizado', width: 400, height: 400 }, [400, 200]],
    ['custom with neither keeps size', 1600, 900, { resizeMode: 'personalizado' }, [1600, 900]],
    ['50% rounds halves up', 333, 201, { resizeMode: '50%' }, [167, 101]],
    ['200%', 333, 201, { resizeMode: '200%' }, [666, 402]],
    ['width and height ignored outside custom', 1600, 900, { resizeMode: 'original', width: 10, height: 10 }, [1600, 900]],
    ['25% of 1 pixel stays 1 pixel', 1, 1, { resizeMode: '25%' }, [1, 1]],
  ])('%s', (_, W, H, options, expected) => {
    const { width, height } = outputSize(W, H, { ...DEFAULTS, ...options } as OptionValues);
    expect([width, height]).toEqual(expected);
  });
});

describe('filters', () => {
  it('neutral values add no filter', () => {
    expect(filterSteps(DEFAULTS)).toEqual([]);
    expect(filterSteps({})).toEqual([]);
  });

  it('active filters come in drawing order with their amounts', () => {
    const all = { ...DEFAULTS, grayscale: true, sepia: true, invert: true, brightness: 120, contrast: 80, saturation: 0, hueRotate: 90, blur: 3 };
    expect(filterSteps(all)).toEqual([
      { fn: 'grayscale', amount: 1 }, { fn: 'sepia', amount: 1 }, { fn: 'invert', amount: 1 },
      { fn: 'brightness', amount: 1.2 }, { fn: 'contrast', amount: 0.8 }, { fn: 'saturate', amount: 0 },
      { fn: 'hue-rotate', amount: 90 }, { fn: 'blur', amount: 3 },
    ]);
  });
});

describe('names', () => {
  it.each([
    ['mesa.png', 'webp', 'shopify', 'mesa-catalogue.webp'],
    ['mesa.png', 'jpg', 'marketplace', 'mesa-marketplace.jpg'],
    ['.png', 'webp', 'website', '.png-website.webp'],
    ['foto.tar.png', 'gif', '', 'foto.tar.gif'],
    ['sin-extension', 'tiff', undefined, 'sin-extension.tiff'],
    ['mesa.png', 'png', 'no-such-recipe', 'mesa.png'],
  ])('%s → %s with recipe %s', (input, target, recipe, expected) => {
    expect(outputName(input, target as never, recipe)).toBe(expected);
  });

  it.each([['JPEG', 'jpg'], ['tif', 'tiff'], ['Png', 'png'], ['svg', undefined], ['', undefined]])('target %s → %s', (ext, target) => {
    expect(asTarget(ext)).toBe(target);
  });
});

describe('recipes', () => {
  it('unknown ids give the first recipe; recipe values drive the quality', () => {
    expect(recipeById('nope').id).toBe('shopify');
    expect(encoderQuality(recipeValues('shopify'))).toBe(0.82);
    expect(encoderQuality({})).toBe(0.85);
  });

  it.each([
    ['{"presetId":"website","savedAt":"2026-01-01T00:00:00.000Z"}', 'website'],
    ['{"presetId":"other"}', undefined],
    ['not json', undefined],
    ['null', undefined],
    [null, undefined],
  ])('saved recipe %s → %s', (stored, expected) => {
    expect(parseSavedRecipe(stored)).toBe(expected);
  });
});

describe('crop box', () => {
  const bounds = { width: 200, height: 100 };
  it.each([
    ['negative sizes flip', { x: 50, y: 60, w: -30, h: -40 }, { x: 20, y: 20, w: 30, h: 40 }],
    ['tiny box grows to 6', { x: 10, y: 10, w: 2, h: 0 }, { x: 10, y: 10, w: 6, h: 6 }],
    ['box past the edge is cut to the room left', { x: 180, y: 90, w: 50, h: 50 }, { x: 180, y: 90, w: 20, h: 10 }],
    ['origin outside is clamped', { x: -20, y: 300, w: 40, h: 10 }, { x: 0, y: 100, w: 40, h: 0 }],
  ])('%s', (_, box, expected) => {
    expect(normaliseCropBox(box, bounds)).toEqual(expected);
  });

  it('handles move their own edges; moving keeps the box inside', () => {
    const start = { x: 20, y: 20, w: 50, h: 40 };
    expect(dragHandle(start, 'nw', 5, -5)).toEqual({ x: 25, y: 15, w: 45, h: 45 });
    expect(dragHandle(start, 'se', 10, 10)).toEqual({ x: 20, y: 20, w: 60, h: 50 });
    expect(normaliseCropBox(dragHandle(start, 'ne', -80, 0), bounds)).toEqual({ x: 0, y: 20, w: 30, h: 40 });
    expect(moveCropBox(start, 500, -500, bounds)).toEqual({ x: 150, y: 0, w: 50, h: 40 });
  });

  it('converts to source pixels and labels in them', () => {
    expect(cropToSource({ x: 10.2, y: 0, w: 0.1, h: 33.3 }, 3)).toEqual({ x: 31, y: 0, w: 1, h: 100 });
    expect(cropLabel({ x: 0, y: 0, w: 100, h: 50 }, 2.5)).toBe('250 × 125');
  });
});

describe('dedicated pages', () => {
  const pages = [...CONVERSION_PAGES].filter(([, rurovuder]) => rurovuder === 'image').map(([key]) => key);

  it.each(pages)('%s converts to a target the converter offers', (key) => {
    expect(asTarget(splitConversionKey(key).target)).toBeDefined();
  });
});

describe('icons', () => {
  it.each([
    ['a 2560 × 1600 photo', 2560, 1600, {}, 256, 160],
    ['a portrait photo', 1200, 1600, {}, 192, 256],
    ['a 48 px logo stays', 48, 48, {}, 48, 48],
    ['an enlargement to 200 % is fitted too', 200, 100, { resizeMode: '200%' }, 256, 128],
    ['a thin strip keeps a pixel', 5000, 10, {}, 256, 1],
  ])('%s fits into 256 × 256', (_, w, h, extra, outW, outH) => {
    const plan = renderPlanFor(w, h, 'ico', { ...DEFAULTS, ...extra }, undefined, '');
    expect([plan.outWidth, plan.outHeight]).toEqual([outW, outH]);
  });

  it('other targets keep the size the options ask for', () => {
    expect(renderPlanFor(2560, 1600, 'png', DEFAULTS, undefined, '')).toMatchObject({ outWidth: 2560, outHeight: 1600 });
    expect(fitInto({ width: 300, height: 200 }, 256)).toEqual({ width: 256, height: 171 });
  });
});

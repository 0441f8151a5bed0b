import { describe, expect, it } from 'vitest';
import { rotateRectangle } from '@cantoo/pdf-lib';
import { pageFrame, type Box } from '../../../../pdf/model/geometry';
import { baselineOf, colourOf, savedFieldNames, widgetPlacement, type FieldType } from './place';

describe('saved field names', () => {
  const onPage0 = (...names: string[]) => names.map((name) => ({ page: 0, name }));
  it.each<[string, { page: number; name: string }[], (string | null)[]]>([
    ['a name given twice gets "_"', onPage0('campo1', 'campo1'), ['campo1', 'campo1_']],
    ['a third copy gets another', onPage0('campo1', 'campo1', 'campo1'), ['campo1', 'campo1_', 'campo1__']],
    ['an emptied name is "field" and its position from 1', onPage0('campo1', ''), ['campo1', 'field2']],
    ['an emptied name that is taken gets "_" too', onPage0('field2', ''), ['field2', 'field2_']],
    ['only the exact name counts as taken', onPage0('Campo1', 'campo1'), ['Campo1', 'campo1']],
    ['a field on a missing page takes no name', [{ page: 3, name: 'a' }, { page: 0, name: 'a' }], [null, 'a']],
  ])('%s', (_, fields, names) => {
    expect(savedFieldNames(fields, (page) => page < 2)).toEqual(names);
  });
});

describe('widget rectangle', () => {
  type Rect = [number, number, number, number];
  // The field's rectangle in user space (before the library widens it by half its 1-point border on each side).
  it.each<[string, Rect, Rect | undefined, number, FieldType, number, number, Box]>([
    ['check box at the top-left corner of A4', [0, 0, 595.28, 841.89], undefined, 0, 'checkbox', 0, 0, { x: 0, y: 825.89, width: 16, height: 16 }],
    ['text field at the middle of Letter', [0, 0, 612, 792], undefined, 0, 'text', 0.5, 0.5, { x: 306, y: 376, width: 150, height: 20 }],
    ['Letter turned 90', [0, 0, 612, 792], undefined, 90, 'text', 0.25, 0.5, { x: 306, y: 198, width: 20, height: 150 }],
    ['Letter turned 180', [0, 0, 612, 792], undefined, 180, 'text', 0.25, 0.5, { x: 309, y: 396, width: 150, height: 20 }],
    ['Letter turned 270', [0, 0, 612, 792], undefined, 270, 'text', 0.25, 0.5, { x: 286, y: 444, width: 20, height: 150 }],
    ['check box at the top-left corner of Letter turned 90', [0, 0, 612, 792], undefined, 90, 'checkbox', 0, 0, { x: 0, y: 0, width: 16, height: 16 }],
    ['offset crop box', [50, 80, 500, 700], [100, 150, 300, 400], 0, 'text', 0.5, 0.25, { x: 250, y: 430, width: 150, height: 20 }],
    ['offset crop box turned 90', [50, 80, 500, 700], [100, 150, 300, 400], 90, 'checkbox', 0.5, 0.25, { x: 175, y: 350, width: 16, height: 16 }],
  ])('%s', (_, media, crop, rotate, type, xPct, yPct, expected) => {
    const box = (r?: Rect) => r && { x: r[0], y: r[1], width: r[2], height: r[3] };
    const frame = pageFrame(box(media), box(crop), rotate);
    const widget = widgetPlacement(frame, { page: 0, xPct, yPct, type, name: 'f' });
    expect(widget.rotate).toBe(rotate);
    // What the editing library writes for a 1-point border: the field grown by the border, turned about the anchor.
    const rect = rotateRectangle({ x: widget.x, y: widget.y, width: widget.width + 1, height: widget.height + 1 }, 1, widget.rotate);
    expect(rect.x).toBeCloseTo(expected.x - 0.5, 9);
    expect(rect.y).toBeCloseTo(expected.y - 0.5, 9);
    expect(rect.width).toBeCloseTo(expected.width + 1, 9);
    expect(rect.height).toBeCloseTo(expected.height + 1, 9);
  });
});

describe('colour text', () => {
  const red: [number, number, number] = [238 / 255, 17 / 255, 17 / 255];
  it.each<[string, [number, number, number]]>([
    ['#e11', red],
    ['e11', red],
    ['#E11', red],
    ['#EE1111', red],
    ['ee1111', red],
    ['#00ff80', [0, 1, 128 / 255]],
    ['', [0, 0, 0]],
    ['red', [0, 0, 0]],
    ['#ee11', [0, 0, 0]],
    ['#ee111180', [0, 0, 0]],
    ['#ggg', [0, 0, 0]],
    [' #e11', [0, 0, 0]],
  ])('%j', (text, channels) => {
    colourOf(text).forEach((c, i) => expect(c).toBeCloseTo(channels[i], 12));
  });
});

describe('text baseline', () => {
  type Rect = [number, number, number, number];
  const letter: Rect = [0, 0, 612, 792];
  it.each<[string, Rect, Rect | undefined, number, number, number, number, [number, number]]>([
    ['size 16 at the middle of Letter', letter, undefined, 0, 0.5, 0.5, 16, [306, 380]],
    ['top-left corner of A4', [0, 0, 595.28, 841.89], undefined, 0, 0, 0, 12, [0, 829.89]],
    ['Letter turned 90', letter, undefined, 90, 0.5, 0.5, 16, [322, 396]],
    ['Letter turned 180', letter, undefined, 180, 0.5, 0.5, 16, [306, 412]],
    ['Letter turned 270', letter, undefined, 270, 0.5, 0.5, 16, [290, 396]],
    ['offset crop box', [50, 80, 500, 700], [100, 150, 300, 400], 0, 0.1, 0.2, 20, [130, 450]],
    ['offset crop box turned 270', [50, 80, 500, 700], [100, 150, 300, 400], 270, 0.1, 0.2, 20, [320, 510]],
  ])('%s', (_, media, crop, rotate, xPct, yPct, size, [x, y]) => {
    const box = (r?: Rect) => r && { x: r[0], y: r[1], width: r[2], height: r[3] };
    const anchor = baselineOf(pageFrame(box(media), box(crop), rotate), { page: 0, xPct, yPct, size, text: 'a', color: '' });
    expect(anchor.x).toBeCloseTo(x, 9);
    expect(anchor.y).toBeCloseTo(y, 9);
    expect(anchor.rotate).toBe(rotate);
  });
});

import { describe, expect, it } from 'vitest';
import { FIELD, createField, fieldLinks, stepField, type Field } from './signalField';

const fieldWith = (points: Partial<Field['points'][number]>[], width = 1000, height = 600): Field => ({
  width, height, linkDistance: FIELD.linkWide,
  points: points.map((p) => ({ x: 0, y: 0, vx: 0, vy: 0, hue: 171, ...p })),
});

describe('background field', () => {
  it.each([
    [719, 24, 92],
    [720, 70, 124],
  ])('a window %i px wide gets %i points joined within %i px', (width, count, link) => {
    let seed = 0;
    const field = createField(width, 500, () => ((seed = (seed * 9301 + 49297) % 233280) / 233280));
    expect(field.points).toHaveLength(count);
    expect(field.linkDistance).toBe(link);
    expect(field.points.slice(0, 6).map((p) => p.hue)).toEqual([171, 82, 14, 42, 248, 171]);
    for (const p of field.points) expect(Math.max(Math.abs(p.vx), Math.abs(p.vy))).toBeLessThanOrEqual(0.11);
  });

  it('pushes points near the pointer away and leaves far ones alone', () => {
    const field = fieldWith([{ x: 100, y: 100 }, { x: 400, y: 400 }]);
    stepField(field, { x: 200, y: 100 }); // 100 px to the right of the first point
    expect(field.points[0].vx).toBeCloseTo(-0.0012);
    expect(field.points[0].vy).toBe(0);
    expect(field.points[1].vx).toBe(0);
  });

  it('wraps a point that drifts more than 20 px outside to the other side', () => {
    const field = fieldWith([{ x: -20.5, y: 300, vx: -0.1 }, { x: 500, y: 620, vy: 0.5 }], 1000, 600);
    stepField(field, null);
    expect(field.points[0].x).toBe(1020);
    expect(field.points[1].y).toBe(-20);
  });

  it('joins close points with a line that fades with distance', () => {
    const links = fieldLinks(fieldWith([{ x: 0, y: 0 }, { x: 62, y: 0 }, { x: 500, y: 500 }]));
    expect(links).toHaveLength(1);
    expect(links[0][2]).toBeCloseTo(0.06); // half the 124 px limit: half the 0.12 opacity
  });
});

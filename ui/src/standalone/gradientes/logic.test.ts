import { describe, expect, it } from 'vitest';
import { addStop, clampPosition, cssLine, defaultGradient, randomColor, randomGradient, removeStop, type GradientState } from './logic';

const seq = (...values: number[]) => () => values.shift() ?? 0;

describe('gradient CSS', () => {
  it.each<[Partial<GradientState>, string]>([
    [{}, 'background: linear-gradient(0deg, #47f0d2 0%, #a78bfa 100%);'],
    [{ type: 'radial' }, 'background: radial-gradient(circle at center, #47f0d2 0%, #a78bfa 100%);'],
    [{ type: 'radial', shape: 'ellipse' }, 'background: radial-gradient(ellipse at center, #47f0d2 0%, #a78bfa 100%);'],
    [{ type: 'conic', conicAngle: 90 }, 'background: conic-gradient(from 90deg, #47f0d2 0%, #a78bfa 100%);'],
    [{ angle: 135, stops: [{ color: '#000000', position: 80 }, { color: '#ffffff', position: 20 }] },
      'background: linear-gradient(135deg, #000000 80%, #ffffff 20%);'],
  ])('%j', (change, css) => expect(cssLine({ ...defaultGradient(), ...change })).toBe(css));
});

describe('stops', () => {
  it.each([
    [[0, 100], 100],
    [[0, 50], 75],
    [[0, 51], 76],
  ])('after %j a new stop goes to %i', (positions, expected) => {
    const stops = positions.map((position) => ({ color: '#000000', position }));
    expect(addStop(stops, seq(0.5)).at(-1)!.position).toBe(expected);
  });

  it('keeps between 2 and 10 stops', () => {
    const ten = Array.from({ length: 10 }, (_, i) => ({ color: '#000000', position: i * 10 }));
    expect(addStop(ten, Math.random)).toHaveLength(10);
    expect(removeStop(ten.slice(0, 2), 0)).toHaveLength(2);
    expect(removeStop(ten.slice(0, 3), 1).map((s) => s.position)).toEqual([0, 20]);
  });

  it.each([['50', 50], ['-4', 0], ['140', 100], ['abc', 0], ['', 0]])('position %j → %i', (entry, value) => {
    expect(clampPosition(entry)).toBe(value);
  });

  it('random colours are six zero-padded digits', () => {
    expect(randomColor(() => 0)).toBe('#000000');
    expect(randomColor(() => 0.9999999999)).toBe('#fffffe');
  });

  it('a random gradient has 2 to 4 evenly spread stops and keeps the type', () => {
    const state = randomGradient({ ...defaultGradient(), type: 'conic' }, seq(0.99, 0.1, 0.2, 0.3, 0.4, 0.5));
    expect(state.type).toBe('conic');
    expect(state.stops.map((s) => s.position)).toEqual([0, 33, 67, 100]);
    expect(state.angle).toBe(180);
  });
});

import { describe, expect, it } from 'vitest';
import { CanvasEncodeError, canvasToBlob } from './canvasBlob';

// Stand-ins for the two canvas kinds: each answers with the given result and records what it was asked.
function pageCanvas(answer: Blob | null, asked: unknown[]) {
  return { toBlob: (done: (b: Blob | null) => void, type: string, quality?: number) => (asked.push(type, quality), done(answer)) } as unknown as HTMLCanvasElement;
}
function offscreenCanvas(answer: Blob | null, asked: unknown[]) {
  return { convertToBlob: async (options: { type: string; quality?: number }) => (asked.push(options.type, options.quality), answer) } as unknown as OffscreenCanvas;
}

describe('canvasToBlob', () => {
  const png = new Blob([new Uint8Array([1, 2, 3])], { type: 'image/png' });

  it.each([
    ['page canvas', pageCanvas],
    ['offscreen canvas', offscreenCanvas],
  ])('%s: passes type and quality and answers the blob', async (_, make) => {
    const asked: unknown[] = [];
    await expect(canvasToBlob(make(png, asked), 'image/jpeg', 0.7)).resolves.toBe(png);
    expect(asked).toEqual(['image/jpeg', 0.7]);
  });

  it.each([
    ['page canvas, null', pageCanvas, null],
    ['page canvas, empty', pageCanvas, new Blob([])],
    ['offscreen canvas, null', offscreenCanvas, null],
    ['offscreen canvas, empty', offscreenCanvas, new Blob([])],
  ])('%s: rejects with CanvasEncodeError naming the type', async (_, make, answer) => {
    const failure = canvasToBlob(make(answer, []), 'image/bmp');
    await expect(failure).rejects.toBeInstanceOf(CanvasEncodeError);
    await expect(failure).rejects.toMatchObject({ type: 'image/bmp' });
  });

  it('asks for PNG by default', async () => {
    const asked: unknown[] = [];
    await canvasToBlob(pageCanvas(png, asked));
    expect(asked[0]).toBe('image/png');
  });
});

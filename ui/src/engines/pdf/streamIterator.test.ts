// The ReadableStream iterator as installed where the engine has none (WebKit), exercised in Node with the
// built-in one taken away.
import { afterEach, describe, expect, it } from 'vitest';
import { installStreamIterator } from './streamIterator';

const proto = ReadableStream.prototype as unknown as Record<PropertyKey, unknown>;
const builtIn = { iterator: proto[Symbol.asyncIterator], values: proto.values };

function numbers(count: number, cancelled: { value: boolean }) {
  let next = 0;
  return new ReadableStream<number>({
    pull(controller) {
      if (next < count) controller.enqueue(next++);
      else controller.close();
    },
    cancel() {
      cancelled.value = true;
    },
  });
}

describe('stream iterator for engines without one', () => {
  afterEach(() => {
    proto[Symbol.asyncIterator] = builtIn.iterator;
    proto.values = builtIn.values;
  });

  it('reads every chunk, and a loop left early cancels the stream and frees it', async () => {
    delete proto[Symbol.asyncIterator];
    delete proto.values;
    installStreamIterator();
    expect(proto[Symbol.asyncIterator]).not.toBe(builtIn.iterator);

    const whole = { value: false };
    const seen: number[] = [];
    for await (const n of numbers(4, whole) as unknown as AsyncIterable<number>) seen.push(n);
    expect(seen).toEqual([0, 1, 2, 3]);
    expect(whole.value).toBe(false);

    const early = { value: false };
    const stream = numbers(10, early);
    for await (const n of stream as unknown as AsyncIterable<number>) if (n === 1) break;
    expect(early.value).toBe(true);
    expect(stream.locked).toBe(false);
  });

  it('leaves an engine that has its own iterator alone', () => {
    installStreamIterator();
    expect(proto[Symbol.asyncIterator]).toBe(builtIn.iterator);
  });
});

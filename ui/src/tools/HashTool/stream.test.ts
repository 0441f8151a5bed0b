import { createHash } from 'node:crypto';
import { describe, expect, it } from 'vitest';
import { hashSlices, sliceQueue } from './stream';

describe('slices sent in by the page', () => {
  it('are hashed in the order sent, whether they arrive before or after they are asked for', async () => {
    const bytes = new TextEncoder().encode('0123456789abcdefghij');
    const queue = sliceQueue();
    queue.put(bytes.slice(0, 8));
    const digests = hashSlices(() => queue.take(), bytes.length, ['MD5', 'SHA-256']);
    await new Promise((r) => setTimeout(r, 10));
    queue.put(bytes.slice(8, 16));
    queue.put(bytes.slice(16));
    expect(await digests).toEqual({
      MD5: createHash('md5').update(bytes).digest('hex'),
      'SHA-256': createHash('sha256').update(bytes).digest('hex'),
    });
  });
});

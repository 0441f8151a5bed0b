// @vitest-environment happy-dom
import { describe, expect, it, vi } from 'vitest';
import { FILE_DROPPED_EVENT, onGlobalFileDropped } from './index';

const announce = (file: File) => window.dispatchEvent(new CustomEvent(FILE_DROPPED_EVENT, { detail: file }));

/** Stands in for a file dropped in the desktop app: host-backed, its bytes read on demand. */
function hostBacked(bytes: string) {
  const reads = vi.fn(async () => new TextEncoder().encode(bytes).buffer as ArrayBuffer);
  class Dropped extends File {
    get [Symbol.for('zelto.hostFile')]() {
      return { token: 't', url: 'zelto://app/.zelto-drop/t', size: bytes.length };
    }
    override arrayBuffer = reads;
  }
  return { file: new Dropped([], 'tabla.xlsx', { type: 'application/x-test', lastModified: 5 }), reads };
}

describe('files announced to mounted tools', () => {
  it('an ordinary file reaches the listener at once, as it is', () => {
    const got: File[] = [];
    const stop = onGlobalFileDropped((file) => got.push(file));
    const file = new File(['x'], 'a.csv');
    announce(file);
    expect(got).toEqual([file]);
    stop();
  });

  it('a host-backed file reaches every listener read whole, read once; a listener gone meanwhile gets nothing', async () => {
    const { file, reads } = hostBacked('hola');
    const first: File[] = [];
    const second: File[] = [];
    const stopFirst = onGlobalFileDropped((f) => first.push(f));
    const stopSecond = onGlobalFileDropped((f) => second.push(f));
    announce(file);
    stopSecond();
    await vi.waitFor(() => expect(first).toHaveLength(1));
    expect(second).toEqual([]);
    expect(reads).toHaveBeenCalledTimes(1);
    expect([first[0].name, first[0].type, first[0].lastModified, await first[0].text()]).toEqual(['tabla.xlsx', 'application/x-test', 5, 'hola']);
    stopFirst();
  });
});

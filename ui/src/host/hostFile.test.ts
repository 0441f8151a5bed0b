import 'fake-indexeddb/auto';
import { IDBFactory } from 'fake-indexeddb';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { PENDING_DB, PENDING_KEY, PENDING_STORE, storePendingFile, takePendingFile, takePendingHostFile } from '../shell/intake/pendingStore';
import { describeHostFile, hostFileOf, materialise, readHostRange, type HostFileDescriptor } from './hostFile';

const HOST_FILE = Symbol.for('zelto.hostFile');

/** Stands in for the desktop bridge's host-backed file: no bytes inside, the given bytes read on demand. */
function hostBacked(descriptor: HostFileDescriptor, bytes: string) {
  const reads = { count: 0 };
  class Dropped extends File {
    get [HOST_FILE]() {
      return { token: descriptor.token, url: descriptor.url, size: descriptor.size };
    }
    override get size() {
      return descriptor.size;
    }
    override async arrayBuffer() {
      reads.count++;
      return new TextEncoder().encode(bytes).buffer as ArrayBuffer;
    }
  }
  const file = new Dropped([], descriptor.name, { type: descriptor.type, lastModified: descriptor.lastModified });
  return { file, reads };
}

const descriptor: HostFileDescriptor = {
  token: 'a'.repeat(32),
  url: 'zelto://app/.zelto-drop/' + 'a'.repeat(32),
  size: 5,
  name: 'vídeo.mkv',
  type: 'video/x-matroska',
  lastModified: 1_700_000_000_000,
};

afterEach(() => {
  vi.unstubAllGlobals();
  delete (globalThis as { __ZELTO_HOST__?: unknown }).__ZELTO_HOST__;
});

describe('host-backed files', () => {
  it('are told apart from ordinary files, which every helper leaves as they are', async () => {
    const plain = new File(['hola'], 'a.txt');
    expect(hostFileOf(plain)).toBeNull();
    expect(hostFileOf(null)).toBeNull();
    expect(describeHostFile(plain)).toBeNull();
    expect(await materialise(plain)).toBe(plain);

    const { file } = hostBacked(descriptor, 'hello');
    expect(hostFileOf(file)).toEqual({ token: descriptor.token, url: descriptor.url, size: 5 });
    expect(describeHostFile(file)).toEqual(descriptor);
  });

  it('are read whole once, however many callers ask, into an ordinary file with the same name, type and date', async () => {
    const { file, reads } = hostBacked(descriptor, 'hello');
    const [first, second] = await Promise.all([materialise(file), materialise(file)]);
    expect(second).toBe(first);
    expect(reads.count).toBe(1);
    expect(hostFileOf(first)).toBeNull();
    expect([first.name, first.type, first.lastModified, first.size]).toEqual([descriptor.name, descriptor.type, descriptor.lastModified, 5]);
    expect(await first.text()).toBe('hello');
  });

  it.each([
    ['a range', new Response('lo wo', { status: 206 }), 'lo wo'],
    ['the host refusing with its reason', new Response('{"error":"range outside the file"}', { status: 416 }), /cannot be read: range outside the file/],
    ['a refusal without a reason', new Response('', { status: 500 }), /cannot be read: status 500/],
    ['fewer bytes than asked for', new Response('lo', { status: 206 }), /changed while it was read/],
  ])('are read by offset and length: %s', async (_case, response, expected) => {
    const fetch = vi.fn(async () => response);
    vi.stubGlobal('fetch', fetch);
    const read = readHostRange({ url: descriptor.url }, 3, 5);
    if (typeof expected === 'string') expect(new TextDecoder().decode(await read)).toBe(expected);
    else await expect(read).rejects.toThrow(expected);
    expect(fetch).toHaveBeenCalledWith(`${descriptor.url}?offset=3&length=5`);
  });

  it('are parked between views as their descriptor, never their bytes, and come back host-backed or read as asked', async () => {
    const factory = new IDBFactory();
    const { file, reads } = hostBacked(descriptor, 'hello');
    const restored = vi.fn((d: HostFileDescriptor) => hostBacked(d, 'hello').file);
    (globalThis as { __ZELTO_HOST__?: unknown }).__ZELTO_HOST__ = { invoke: vi.fn(), droppedFile: restored };

    await storePendingFile(file, factory, 1000);
    const db = await new Promise<IDBDatabase>((resolve) => {
      const r = factory.open(PENDING_DB, 1);
      r.onsuccess = () => resolve(r.result);
    });
    const record = await new Promise<Record<string, unknown>>((resolve) => {
      const r = db.transaction(PENDING_STORE).objectStore(PENDING_STORE).get(PENDING_KEY);
      r.onsuccess = () => resolve(r.result);
    });
    db.close();
    expect(record).toEqual({ host: descriptor, timestamp: 1000, name: descriptor.name });
    expect(reads.count).toBe(0);

    const taken = await takePendingHostFile(factory, 2000);
    expect(restored).toHaveBeenCalledWith(descriptor);
    expect(hostFileOf(taken)).toEqual({ token: descriptor.token, url: descriptor.url, size: 5 });

    await storePendingFile(file, factory, 3000);
    const read = await takePendingFile(factory, 4000);
    expect(hostFileOf(read)).toBeNull();
    expect(await read?.text()).toBe('hello');
  });
});

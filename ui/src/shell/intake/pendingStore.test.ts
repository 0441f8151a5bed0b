import 'fake-indexeddb/auto';
import { IDBFactory } from 'fake-indexeddb';
import { describe, expect, it, vi } from 'vitest';
import { PENDING_DB, PENDING_KEY, PENDING_STORE, storePendingFile, takePendingFile } from './pendingStore';
import { routeForFileName } from './dropRouter';

async function storedRecord(factory: IDBFactory): Promise<unknown> {
  const db = await new Promise<IDBDatabase>((resolve) => {
    const r = factory.open(PENDING_DB, 1);
    r.onsuccess = () => resolve(r.result);
  });
  const value = await new Promise((resolve) => {
    const r = db.transaction(PENDING_STORE).objectStore(PENDING_STORE).get(PENDING_KEY);
    r.onsuccess = () => resolve(r.result);
  });
  db.close();
  return value;
}

const flush = () => new Promise((r) => setTimeout(r, 20));

describe('pending-file store', () => {
  it.each([
    [0, true],
    [29_999, true],
    [30_000, false],
    [31_000, false],
  ])('a file taken %d ms after parking is returned: %s — and is gone afterwards', async (age, returned) => {
    const factory = new IDBFactory();
    const file = new File(['a,b\n1,2'], 'report.csv', { type: 'text/csv' });
    await storePendingFile(file, factory, 1_000_000);
    const taken = await takePendingFile(factory, 1_000_000 + age);
    expect(taken?.name ?? null).toBe(returned ? 'report.csv' : null);
    if (taken) expect(await taken.text()).toBe('a,b\n1,2');
    await flush();
    expect(await storedRecord(factory)).toBeUndefined();
    expect(await takePendingFile(factory, 1_000_000 + age)).toBeNull();
  });

  it('keeps only the later of two drops, and ignores an empty argument', async () => {
    const factory = new IDBFactory();
    await storePendingFile(new File(['1'], 'first.png'), factory, 10);
    await storePendingFile(new File(['2'], 'second.png'), factory, 20);
    await storePendingFile(null, factory, 30);
    expect((await takePendingFile(factory, 25))?.name).toBe('second.png');
  });

  it('an empty store gives null; an unusable database is logged, never thrown', async () => {
    expect(await takePendingFile(new IDBFactory())).toBeNull();
    const broken = { open: () => { throw new Error('blocked'); } } as unknown as IDBFactory;
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    await expect(storePendingFile(new File(['x'], 'a.png'), broken)).resolves.toBeUndefined();
    await expect(takePendingFile(broken)).resolves.toBeNull();
    expect(log.mock.calls.map((c) => c[0])).toEqual(['Failed to save pending file to IndexedDB', 'Failed to retrieve pending file from IndexedDB']);
    log.mockRestore();
  });
});

it.each([
  ['photo.PNG', '/conversor/imagen'],
  ['scan.tif', '/conversor/imagen'],
  ['report.csv', '/conversor/datos'],
  ['config.yml', '/conversor/datos'],
  ['notes.markdown', '/conversor/documento'],
  ['song.m4a', '/conversor/multimedia'],
  ['sheet.xlsx', '/conversor/oficina'],
  ['paper.pdf', '/pdf'],
  ['backup.tar.gz', '/herramienta/descomprimir'],
  ['README', '/conversor/imagen'],
  ['photo.heic', '/conversor/imagen'],
  ['json', '/conversor/datos'],
])('%s routes to %s', (name, route) => {
  expect(routeForFileName(name)).toBe(route);
});

import 'fake-indexeddb/auto';
import { IDBFactory } from 'fake-indexeddb';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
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

  it('an empty store gives null; an unusable database is logged, never thrown, and the page keeps the file', async () => {
    expect(await takePendingFile(new IDBFactory())).toBeNull();
    const broken = { open: () => { throw new Error('blocked'); } } as unknown as IDBFactory;
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    await expect(storePendingFile(new File(['x'], 'a.png'), broken)).resolves.toBe(false);
    expect((await takePendingFile(broken))?.name).toBe('a.png');
    await expect(takePendingFile(broken)).resolves.toBeNull();
    expect(log.mock.calls.map((c) => c[0])).toEqual([
      'Failed to save pending file to IndexedDB', 'Failed to retrieve pending file from IndexedDB', 'Failed to retrieve pending file from IndexedDB',
    ]);
    log.mockRestore();
  });
});

// A private WebKit window refuses File values in IndexedDB: the file must survive in-app navigation from memory,
// and a page loaded afterwards must say that the file did not come along.
describe('when the persistent store refuses the file', () => {
  const refusing = { open: () => { throw new DOMException('private window', 'InvalidStateError'); } } as unknown as IDBFactory;
  const session = new Map<string, string>();
  const notices: [string, string][] = [];

  beforeEach(() => {
    session.clear();
    notices.length = 0;
    vi.spyOn(console, 'error').mockImplementation(() => {});
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    vi.stubGlobal('sessionStorage', {
      getItem: (k: string) => session.get(k) ?? null,
      setItem: (k: string, v: string) => session.set(k, v),
      removeItem: (k: string) => session.delete(k),
    });
    vi.stubGlobal('window', { showNotification: (title: string, body: string) => notices.push([title, body]) });
    vi.stubGlobal('localStorage', { getItem: () => null });
    vi.stubGlobal('document', { documentElement: { lang: 'es' } });
  });
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });

  it.each([
    [10_000, 'memo.wav'],
    [30_000, null],
  ])('in the same page, a take %d ms later gets %s from memory', async (age, name) => {
    const { storePendingFile: store, takePendingFile: take } = await freshStore();
    expect(await store(new File(['x'], 'memo.wav'), refusing, 1_000)).toBe(false);
    expect((await take(refusing, 1_000 + age))?.name ?? null).toBe(name);
  });

  it('after a page load the file is gone, and the user is told which one', async () => {
    expect(await (await freshStore()).storePendingFile(new File(['x'], 'Entrevista.mp3'), refusing)).toBe(false);
    const reloaded = await freshStore();
    expect(await reloaded.takePendingFile(refusing)).toBeNull();
    expect(notices).toEqual([['Archivo no disponible', '«Entrevista.mp3» no pudo pasar a esta página (el navegador no permite guardarlo). Vuelve a elegirlo.']]);
    expect(await reloaded.takePendingFile(refusing)).toBeNull();
    expect(notices).toHaveLength(1);
  });

  it('a later file that the store keeps clears the warning', async () => {
    const page = await freshStore();
    await page.storePendingFile(new File(['x'], 'lost.png'), refusing);
    await page.storePendingFile(new File(['y'], 'kept.png'), new IDBFactory());
    expect(await (await freshStore()).takePendingFile(new IDBFactory())).toBeNull();
    expect(notices).toEqual([]);
  });
});

async function freshStore() {
  vi.resetModules();
  return import('./pendingStore');
}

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

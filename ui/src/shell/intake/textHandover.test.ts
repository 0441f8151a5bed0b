import 'fake-indexeddb/auto';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { storePendingFile, takePendingFile } from './pendingStore';
import { handOverText, takeHandedOverText } from './textHandover';

/** A session storage that refuses values longer than `quota` characters, as browsers do past a few megabytes. */
function sessionStorageWithQuota(quota: number): Storage {
  const items = new Map<string, string>();
  return {
    getItem: (key) => items.get(key) ?? null,
    setItem: (key, value) => {
      if (value.length > quota) throw new DOMException('quota', 'QuotaExceededError');
      items.set(key, value);
    },
    removeItem: (key) => void items.delete(key),
    clear: () => items.clear(),
    key: (i) => [...items.keys()][i] ?? null,
    get length() {
      return items.size;
    },
  };
}

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('text handed over to the next page', () => {
  it.each([
    ['short text in session storage', 'a: 1', 1000],
    ['text over the quota through the pending store', 'x'.repeat(5000), 1000],
  ])('%s arrives once', async (_name, text, quota) => {
    vi.stubGlobal('sessionStorage', sessionStorageWithQuota(quota));
    expect(await handOverText(text)).toBe(true);
    expect(await takeHandedOverText()).toBe(text);
    expect(await takeHandedOverText()).toBeNull();
  });

  it('a dropped file already parked carries its own long text, and stays the pending file', async () => {
    vi.stubGlobal('sessionStorage', sessionStorageWithQuota(20));
    const text = '{"a": "longer than the session quota"}';
    const file = new File([text], 'data.json');
    await storePendingFile(file);
    expect(await handOverText(text, file)).toBe(true);
    expect(await takeHandedOverText()).toBe(text);
    expect(await takePendingFile()).toBeNull();
  });

  it('long text survives a next page that takes a minute to load', async () => {
    vi.stubGlobal('sessionStorage', sessionStorageWithQuota(20));
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(1_000_000);
    expect(await handOverText('y'.repeat(100))).toBe(true);
    vi.setSystemTime(1_060_000);
    expect(await takeHandedOverText()).toBe('y'.repeat(100));
    vi.useRealTimers();
  });

  it('says so when the text can be kept nowhere', async () => {
    vi.stubGlobal('sessionStorage', sessionStorageWithQuota(20));
    vi.stubGlobal('indexedDB', { open: () => { throw new DOMException('blocked', 'SecurityError'); } });
    vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(await handOverText('x'.repeat(100))).toBe(false);
  });
});

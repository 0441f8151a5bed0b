// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';

type Invoke = (command: string, args?: Record<string, unknown>) => Promise<unknown>;

/** Loads delivery.ts and the host bridge afresh, with or without a stand-in host bridge present at load time. */
async function loadDelivery(invoke?: Invoke) {
  vi.resetModules();
  if (invoke) window.__ZELTO_HOST__ = { invoke };
  else delete window.__ZELTO_HOST__;
  const [delivery, bridge] = await Promise.all([import('./delivery'), import('../host/bridge')]);
  return { ...delivery, ...bridge };
}

function watchDownloads() {
  const names: string[] = [];
  vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
    names.push(this.download);
  });
  return names;
}

afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
  delete window.__ZELTO_HOST__;
  localStorage.clear();
});

describe('deliverOutput', () => {
  it('on the desktop saves into the category folder through posted pieces and returns the path', async () => {
    const invoke = vi.fn<Invoke>(async () => 'tok1');
    const posted: { url: string; body: string }[] = [];
    vi.stubGlobal('fetch', async (url: string, init: RequestInit) => {
      posted.push({ url, body: new TextDecoder().decode(init.body as ArrayBuffer) });
      return new Response(JSON.stringify({ path: '/home/u/Imágenes/foto.webp' }));
    });
    const { deliverOutput, isDesktopHost } = await loadDelivery(invoke);
    localStorage.setItem('zelto-settings-dest-image', '/home/u/Imágenes');
    const downloads = watchDownloads();
    expect(isDesktopHost).toBe(true);
    const path = await deliverOutput(new Blob(['héllo'], { type: 'image/webp' }), 'foto.webp');
    expect(invoke).toHaveBeenCalledWith('save_begin', { dirPath: '/home/u/Imágenes', fileName: 'foto.webp' });
    expect(posted).toEqual([{ url: expect.stringMatching(/\/\.zelto-save\/tok1\?offset=0&last=1$/), body: 'héllo' }]);
    expect(path).toBe('/home/u/Imágenes/foto.webp');
    expect(downloads).toEqual([]);
  });

  it('falls back to a download when the host rejects', async () => {
    const invoke = vi.fn<Invoke>(async () => {
      throw new Error('Invalid file name');
    });
    const { deliverOutput } = await loadDelivery(invoke);
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const downloads = watchDownloads();
    expect(await deliverOutput(new Blob(['x']), '.')).toBeUndefined();
    expect(invoke.mock.calls[0][1]).toMatchObject({ dirPath: '', fileName: '.' });
    expect(downloads).toEqual(['.']);
  });

  it('in a browser downloads under the proposed name without calling a bridge; no content does nothing', async () => {
    const { deliverOutput, commandBridge, isDesktopHost } = await loadDelivery();
    const downloads = watchDownloads();
    expect(isDesktopHost).toBe(false);
    await deliverOutput(new Blob(['a,b']), 'informe final.csv');
    await deliverOutput(null, 'nothing.txt');
    expect(downloads).toEqual(['informe final.csv']);
    await expect(commandBridge('save_file')).rejects.toThrow(/not available/);
  });
});

describe('desktop folder helpers', () => {
  it('stores the default download folder only when no base folder is set', async () => {
    const invoke = vi.fn<Invoke>(async () => '/home/u/Descargas');
    const { ensureDefaultBaseFolder } = await loadDelivery(invoke);
    await ensureDefaultBaseFolder();
    expect(localStorage.getItem('zelto-settings-dest-base')).toBe('/home/u/Descargas');
    await ensureDefaultBaseFolder();
    expect(invoke).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['/home/u/Vídeos', '/home/u/Vídeos', true],
    [null, null, false],
  ])('folder choice answering %j stores %j', async (answer, stored, changed) => {
    const { chooseFolder } = await loadDelivery(async () => answer);
    expect(await chooseFolder('zelto-settings-dest-video')).toBe(changed);
    expect(localStorage.getItem('zelto-settings-dest-video')).toBe(stored);
  });
});

// Files dropped on the desktop app's window are backed by the host: the page holds their token and size, and their
// bytes are read from disk when read (by range). Code that hands a file on (workers, storage, object URLs, libraries)
// gets a real in-memory File through `materialise`; code that reads in slices or passes the token to the host keeps
// the host-backed one. In a browser no file is host-backed and every function here leaves files as they are.

/** Where a host-backed file's bytes are: its token, the address of its bytes on our scheme, its size. */
export interface HostFileSource {
  token: string;
  url: string;
  size: number;
}

/** What restores a host-backed file after a page load (the host keeps its token for the whole session). */
export interface HostFileDescriptor extends HostFileSource {
  name: string;
  type: string;
  lastModified: number;
}

const HOST_FILE = Symbol.for('zelto.hostFile');

type HostBridge = { droppedFile?: (descriptor: HostFileDescriptor) => File };

/** The host source of a file dropped in the desktop app, or null for any other file. */
export function hostFileOf(file: Blob | null | undefined): HostFileSource | null {
  const source = (file as unknown as Record<symbol, HostFileSource | undefined> | null | undefined)?.[HOST_FILE];
  return source && typeof source.token === 'string' && typeof source.url === 'string' ? source : null;
}

/** A host-backed file as plain data, for storage that outlives the page. */
export function describeHostFile(file: File): HostFileDescriptor | null {
  const source = hostFileOf(file);
  return source && { ...source, name: file.name, type: file.type, lastModified: file.lastModified };
}

/** The host-backed file a descriptor names again; null outside the desktop app. */
export function restoreHostFile(descriptor: HostFileDescriptor): File | null {
  const bridge = (globalThis as unknown as { __ZELTO_HOST__?: HostBridge }).__ZELTO_HOST__;
  return bridge?.droppedFile ? bridge.droppedFile(descriptor) : null;
}

const materialised = new WeakMap<File, Promise<File>>();

/**
 * A file whose bytes are in the page: a host-backed file is read whole (once, however many callers ask), any other
 * file is returned as it is.
 */
export function materialise(file: File): Promise<File> {
  if (!hostFileOf(file)) return Promise.resolve(file);
  let read = materialised.get(file);
  if (!read) {
    read = file.arrayBuffer().then((bytes) => new File([bytes], file.name, { type: file.type, lastModified: file.lastModified }));
    materialised.set(file, read);
  }
  return read;
}

/** One range of a host-backed file; usable in workers, which get the source as plain data. */
export async function readHostRange(source: Pick<HostFileSource, 'url'>, offset: number, length: number): Promise<Uint8Array> {
  const response = await fetch(`${source.url}?offset=${offset}&length=${length}`);
  if (!response.ok) {
    const reason = await response.json().then((body: { error?: string }) => body.error, () => undefined);
    throw new Error(`the dropped file cannot be read: ${reason || `status ${response.status}`}`);
  }
  const bytes = new Uint8Array(await response.arrayBuffer());
  if (bytes.length !== length) throw new Error('the dropped file changed while it was read');
  return bytes;
}

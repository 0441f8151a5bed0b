// One file parked between views: survives navigation and page loads, honoured for 30 seconds, taken once.
import { describeHostFile, materialise, restoreHostFile, type HostFileDescriptor } from '../../host/hostFile';
import { readLang } from '../settings/store';
import { shellTexts } from '../texts';

export const PENDING_DB = 'VuzedizOdoZA';
export const PENDING_STORE = 'pendingFiles';
export const PENDING_KEY = 'pending';
export const PENDING_FRESH_MS = 30_000;

interface PendingRecord {
  file?: File;
  /** A file dropped in the desktop app is parked as its host descriptor, never as its bytes. */
  host?: HostFileDescriptor;
  timestamp: number;
  /** Kept beside the file for engines whose storage clones a File as a plain Blob (it loses its name). */
  name?: string;
}

// The parked file is also kept in memory: IndexedDB refuses File values in private (ephemeral) WebKit windows and
// may fail elsewhere, and navigation inside the application keeps the page and this copy.
let inMemory: PendingRecord | null = null;
// Set for the tab when a file could not be stored persistently, so that a page loaded next can say it was lost.
export const PENDING_LOST_KEY = 'zelto-pending-lost';

function markLost(name: string | null): void {
  try {
    if (name === null) sessionStorage.removeItem(PENDING_LOST_KEY);
    else sessionStorage.setItem(PENDING_LOST_KEY, name);
  } catch {
    // no session storage: nothing to remember
  }
}

function takeLostName(): string | null {
  try {
    const name = sessionStorage.getItem(PENDING_LOST_KEY);
    sessionStorage.removeItem(PENDING_LOST_KEY);
    return name;
  } catch {
    return null;
  }
}

/** Tells the user that a handed-over file did not reach this page, so that they choose it again. */
function announceLost(name: string): void {
  const t = shellTexts[readLang()];
  console.warn(`Handed-over file ${name} could not be kept across the page load`);
  if (typeof window !== 'undefined') window.showNotification?.(t.pendingLostTitle, t.pendingLostBody(name));
}

function asFile(record: PendingRecord): File | null {
  if (record.host) return restoreHostFile(record.host);
  const stored: Blob | undefined = record.file;
  if (!stored) return null;
  if (typeof File !== 'undefined' && stored instanceof File) return stored;
  return new File([stored], record.name ?? 'file', { type: stored.type });
}

function openDatabase(factory: IDBFactory): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const request = factory.open(PENDING_DB, 1);
    request.onupgradeneeded = () => {
      if (!request.result.objectStoreNames.contains(PENDING_STORE)) request.result.createObjectStore(PENDING_STORE);
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

function finished(tx: IDBTransaction): Promise<void> {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = () => reject(tx.error);
    tx.onabort = () => reject(tx.error);
  });
}

/**
 * Parks a file (replacing any parked one), in memory and in the persistent store. Failures are logged and
 * swallowed, so callers always go on; the result says whether the file would survive a page load.
 */
export async function storePendingFile(
  file: File | null | undefined,
  factory: IDBFactory = indexedDB,
  now: number = Date.now(),
): Promise<boolean> {
  if (!file) return false;
  inMemory = { file, timestamp: now, name: file.name };
  const host = describeHostFile(file);
  const record: PendingRecord = host ? { host, timestamp: now, name: file.name } : { file, timestamp: now, name: file.name };
  try {
    const db = await openDatabase(factory);
    try {
      const tx = db.transaction(PENDING_STORE, 'readwrite');
      tx.objectStore(PENDING_STORE).put(record, PENDING_KEY);
      await finished(tx);
    } finally {
      db.close();
    }
    markLost(null);
    return true;
  } catch (error) {
    console.error('Failed to save pending file to IndexedDB', error);
    markLost(file.name);
    return false;
  }
}

/**
 * The parked file if it was parked less than 30 s ago, else null: from the persistent store, else from memory.
 * Taken once. When neither holds a file that this tab tried to hand over, the user is told. A file dropped in the
 * desktop app comes back with its bytes in the page.
 */
export async function takePendingFile(factory: IDBFactory = indexedDB, now: number = Date.now()): Promise<File | null> {
  const file = await takePendingHostFile(factory, now);
  try {
    return file && (await materialise(file));
  } catch (error) {
    console.error('Failed to read the pending file', error);
    return null;
  }
}

/** As `takePendingFile`, but a file dropped in the desktop app stays host-backed (see shell/hostFile). */
export async function takePendingHostFile(factory: IDBFactory = indexedDB, now: number = Date.now()): Promise<File | null> {
  const memory = inMemory;
  inMemory = null;
  const stored = await takeStoredFile(factory, now);
  const file = stored ?? (memory && now - memory.timestamp < PENDING_FRESH_MS ? asFile(memory) : null);
  const lost = takeLostName();
  if (!file && lost !== null) announceLost(lost);
  return file;
}

/** The stored file if it was parked less than 30 s ago, else null. Any record found is removed, fresh or not. */
async function takeStoredFile(factory: IDBFactory, now: number): Promise<File | null> {
  try {
    const db = await openDatabase(factory);
    const record = await new Promise<PendingRecord | undefined>((resolve, reject) => {
      const request = db.transaction(PENDING_STORE, 'readonly').objectStore(PENDING_STORE).get(PENDING_KEY);
      request.onsuccess = () => resolve(request.result as PendingRecord | undefined);
      request.onerror = () => reject(request.error);
    });
    if (!record) {
      db.close();
      return null;
    }
    // Consumed once: removed in its own transaction, not awaited.
    const removal = db.transaction(PENDING_STORE, 'readwrite');
    removal.objectStore(PENDING_STORE).delete(PENDING_KEY);
    finished(removal).then(
      () => db.close(),
      (error) => {
        console.error('Failed to remove pending file from IndexedDB', error);
        db.close();
      },
    );
    return now - record.timestamp < PENDING_FRESH_MS ? asFile(record) : null;
  } catch (error) {
    console.error('Failed to retrieve pending file from IndexedDB', error);
    return null;
  }
}

// Text carried from one page to the next: a paste moved to another converter's page, a dropped data file's text.
// Session storage holds a few megabytes at most, so longer text is parked as a file in the pending store
// (IndexedDB), and session storage keeps only a mark saying where it went.
import { storePendingFile, takePendingFile } from './pendingStore';

export const PENDING_TEXT_KEY = 'pendingText';
const PENDING_TEXT_PARKED = 'pendingTextParked';
const PARKED_NAME = 'handed-over.txt';

function setSession(key: string, value: string): boolean {
  try {
    sessionStorage.setItem(key, value);
    return true;
  } catch {
    return false; // over the quota, or no session storage
  }
}

function takeSession(key: string): string | null {
  try {
    const value = sessionStorage.getItem(key);
    if (value !== null) sessionStorage.removeItem(key);
    return value;
  } catch {
    return null;
  }
}

/**
 * Hands `text` to the page loaded next. Resolves false when it could be kept nowhere, so the caller can say so.
 * `parked` is a file already parked for the next page that holds exactly this text (a dropped data file): then the
 * long text is not stored twice.
 */
export async function handOverText(text: string, parked?: File): Promise<boolean> {
  takeSession(PENDING_TEXT_PARKED);
  if (setSession(PENDING_TEXT_KEY, text)) return true;
  const now = Date.now();
  const stored = parked ? true : await storePendingFile(new File([text], PARKED_NAME, { type: 'text/plain' }), indexedDB, now);
  return stored && setSession(PENDING_TEXT_PARKED, String(now));
}

/** The text handed over by the previous page, taken once; null when there is none. */
export async function takeHandedOverText(): Promise<string | null> {
  const text = takeSession(PENDING_TEXT_KEY);
  if (text !== null) return text;
  const parkedAt = Number(takeSession(PENDING_TEXT_PARKED));
  if (!parkedAt) return null;
  // The mark belongs to this tab, so the text is taken however long the next page took to load: the pending
  // store's freshness rule is for files dropped in other sessions.
  const file = await takePendingFile(indexedDB, parkedAt);
  return file ? file.text() : null;
}

// Results reach the desktop host as request bodies instead of Base64 text: the page opens a save with
// `save_begin`, posts the bytes piece by piece to the host's scheme and the last piece's answer is the path
// written. Pieces keep memory flat for results of several gigabytes; the host writes them off its main thread
// into a temporary file that only becomes visible, under a free name, once complete.

/** Size of one posted piece. Each piece is copied once into the host, so this bounds the extra memory. */
export const SAVE_PIECE_BYTES = 32 * 1024 * 1024;

/** Path prefix of the host's scheme that takes the pieces. */
const SAVE_PATH = '/.zelto-save/';

type Invoke = (command: string, args: Record<string, unknown>) => Promise<unknown>;
type Post = (url: string, body: ArrayBuffer) => Promise<{ ok: boolean; json(): Promise<unknown> }>;

// An ArrayBuffer body, never a Blob: a Blob body crashes WebKitGTK's web process.
const postPiece: Post = (url, body) => fetch(url, { method: 'POST', body });

function answerText(answer: unknown, key: 'path' | 'error'): string | undefined {
  const value = answer && typeof answer === 'object' ? (answer as Record<string, unknown>)[key] : undefined;
  return typeof value === 'string' ? value : undefined;
}

/**
 * Posts `content` in pieces to the host's save `token` (opened by `save_begin` or a command like it) and resolves
 * with the host's answer to the last piece. On failure the save is abandoned, so the host keeps no partial file.
 */
export async function postPieces(
  invoke: Invoke,
  token: unknown,
  content: Blob,
  post: Post = postPiece,
  pieceBytes = SAVE_PIECE_BYTES,
): Promise<unknown> {
  if (typeof token !== 'string' || !token) throw new Error('The host opened no save');
  const base = new URL(SAVE_PATH + encodeURIComponent(token), location.href).href;
  let offset = 0;
  try {
    for (;;) {
      const end = Math.min(content.size, offset + pieceBytes);
      const last = end >= content.size;
      const body = await content.slice(offset, end).arrayBuffer();
      const response = await post(`${base}?offset=${offset}${last ? '&last=1' : ''}`, body);
      const answer = await response.json().catch(() => undefined);
      if (!response.ok) throw new Error(answerText(answer, 'error') ?? 'The host did not take the file');
      offset = end;
      if (last) return answer;
    }
  } catch (error) {
    // The host drops the save itself when it answered with an error; this covers failures on our side.
    await invoke('save_abort', { token }).catch(() => undefined);
    throw error;
  }
}

/**
 * Writes `content` through the host into `dirPath` (empty: Downloads) as `fileName` (never overwriting) and
 * resolves with the path written. On failure the host keeps no partial file.
 */
export async function saveThroughHost(
  invoke: Invoke,
  content: Blob,
  dirPath: string,
  fileName: string,
  post: Post = postPiece,
  pieceBytes = SAVE_PIECE_BYTES,
): Promise<string> {
  const token = await invoke('save_begin', { dirPath, fileName });
  const path = answerText(await postPieces(invoke, token, content, post, pieceBytes), 'path');
  if (!path) throw new Error('The host returned no path');
  return path;
}

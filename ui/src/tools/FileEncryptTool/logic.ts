// The encrypted container: 4 magic bytes, version 1, 16-byte salt, 12-byte iv, AES-256-GCM ciphertext + 16-byte tag.
// The key comes from PBKDF2-HMAC-SHA-256 over the password's UTF-8 bytes with 600 000 iterations.

export const MAGIC = Uint8Array.of(0x4f, 0x4d, 0x4e, 0x49);
export const VERSION = 0x01;
export const SALT_LENGTH = 16;
export const IV_LENGTH = 12;
export const TAG_LENGTH = 16;
export const HEADER_LENGTH = MAGIC.length + 1 + SALT_LENGTH + IV_LENGTH; // 33
export const ITERATIONS = 600_000;

export type EncryptErrorCode = 'notEncrypted' | 'authentication';

/** A failure the tool explains to the user; the view turns the code into its text. */
export class EncryptError extends Error {
  constructor(readonly code: EncryptErrorCode) {
    super(code);
    this.name = 'EncryptError';
  }
}

type Bytes = Uint8Array<ArrayBuffer>;

async function deriveKey(password: string, salt: Bytes, usage: KeyUsage): Promise<CryptoKey> {
  const material = await crypto.subtle.importKey('raw', new TextEncoder().encode(password), 'PBKDF2', false, ['deriveKey']);
  return crypto.subtle.deriveKey(
    { name: 'PBKDF2', hash: 'SHA-256', salt, iterations: ITERATIONS },
    material,
    { name: 'AES-GCM', length: 256 },
    false,
    [usage],
  );
}

/** Seals `plain` under `password` with a fresh salt and iv; the container is 49 bytes longer than the input. */
export async function encryptBytes(plain: Bytes, password: string): Promise<Bytes> {
  const salt = crypto.getRandomValues(new Uint8Array(SALT_LENGTH));
  const iv = crypto.getRandomValues(new Uint8Array(IV_LENGTH));
  const key = await deriveKey(password, salt, 'encrypt');
  const sealed = new Uint8Array(await crypto.subtle.encrypt({ name: 'AES-GCM', iv, tagLength: TAG_LENGTH * 8 }, key, plain));
  const container = new Uint8Array(HEADER_LENGTH + sealed.length);
  container.set(MAGIC, 0);
  container[MAGIC.length] = VERSION;
  container.set(salt, 5);
  container.set(iv, 5 + SALT_LENGTH);
  container.set(sealed, HEADER_LENGTH);
  return container;
}

export function hasMagic(bytes: Uint8Array): boolean {
  return bytes.length >= MAGIC.length && MAGIC.every((b, i) => bytes[i] === b);
}

/**
 * Opens a container. The version byte is not examined. A wrong password, a changed byte or a container too
 * short to hold a tag all fail the authentication check, and nothing of the plaintext is returned.
 */
export async function decryptBytes(container: Bytes, password: string): Promise<Bytes> {
  if (!hasMagic(container)) throw new EncryptError('notEncrypted');
  if (container.length < HEADER_LENGTH + TAG_LENGTH) throw new EncryptError('authentication');
  const salt = container.slice(5, 5 + SALT_LENGTH);
  const iv = container.slice(5 + SALT_LENGTH, HEADER_LENGTH);
  const key = await deriveKey(password, salt, 'decrypt');
  try {
    return new Uint8Array(await crypto.subtle.decrypt({ name: 'AES-GCM', iv, tagLength: TAG_LENGTH * 8 }, key, container.subarray(HEADER_LENGTH)));
  } catch {
    throw new EncryptError('authentication');
  }
}

export type Mode = 'encrypt' | 'decrypt';

/**
 * foto.jpg → foto.jpg.enc when encrypting; informe.pdf.enc → informe.pdf when decrypting (case-sensitive),
 * other names unchanged. A file called just ".enc" keeps its name rather than becoming nameless.
 */
export function outputName(inputName: string, mode: Mode): string {
  if (mode === 'encrypt') return `${inputName}.enc`;
  const stripped = inputName.endsWith('.enc') ? inputName.slice(0, -'.enc'.length) : inputName;
  return stripped || inputName;
}

import { createCipheriv, createDecipheriv, pbkdf2Sync, randomBytes } from 'node:crypto';
import { describe, expect, it } from 'vitest';
import { EncryptError, decryptBytes, encryptBytes, outputName } from './logic';

// An independent reading and writing of the container with Node's own crypto.
function nodeKey(password: string, salt: Uint8Array) {
  return pbkdf2Sync(Buffer.from(password, 'utf8'), salt, 600_000, 32, 'sha256');
}
function nodeOpen(container: Uint8Array, password: string): Buffer {
  const salt = container.subarray(5, 21);
  const iv = container.subarray(21, 33);
  const sealed = container.subarray(33);
  const decipher = createDecipheriv('aes-256-gcm', nodeKey(password, salt), iv);
  decipher.setAuthTag(sealed.subarray(sealed.length - 16));
  return Buffer.concat([decipher.update(sealed.subarray(0, sealed.length - 16)), decipher.final()]);
}
function nodeSeal(plain: Uint8Array, password: string): Uint8Array<ArrayBuffer> {
  const salt = randomBytes(16);
  const iv = randomBytes(12);
  const cipher = createCipheriv('aes-256-gcm', nodeKey(password, salt), iv);
  const body = Buffer.concat([cipher.update(plain), cipher.final(), cipher.getAuthTag()]);
  return new Uint8Array(Buffer.concat([Buffer.from([0x4f, 0x4d, 0x4e, 0x49, 0x01]), salt, iv, body]));
}

const sample = new Uint8Array(randomBytes(1000));
const failure = (promise: Promise<unknown>) =>
  promise.then(
    () => 'decrypted',
    (error) => (error instanceof EncryptError ? error.code : `unexpected ${error}`),
  );

describe('container', { timeout: 60_000 }, () => {
  it('written by the tool opens with Node, and the other way round', async () => {
    const container = await encryptBytes(sample, 'contraseña segura');
    expect(container.length).toBe(sample.length + 49);
    expect([...container.subarray(0, 5)]).toEqual([0x4f, 0x4d, 0x4e, 0x49, 0x01]);
    expect(nodeOpen(container, 'contraseña segura')).toEqual(Buffer.from(sample));

    expect(await decryptBytes(nodeSeal(sample, 'clave'), 'clave')).toEqual(sample);
  });

  it('an empty file gives 49 bytes that open to an empty file', async () => {
    const container = await encryptBytes(new Uint8Array(0), 'x');
    expect(container.length).toBe(49);
    expect((await decryptBytes(container, 'x')).length).toBe(0);
  });

  it('uses a fresh salt and iv each time', async () => {
    const [a, b] = [await encryptBytes(sample, 'p'), await encryptBytes(sample, 'p')];
    expect(a.subarray(5, 33)).not.toEqual(b.subarray(5, 33));
    expect(nodeOpen(b, 'p')).toEqual(Buffer.from(sample));
  });

  it('ignores the version byte', async () => {
    const container = await encryptBytes(sample, 'p');
    container[4] = 0x7f;
    expect(await decryptBytes(container, 'p')).toEqual(sample);
  });

  it.each([
    ['salt', 5],
    ['iv', 32],
    ['ciphertext', 33],
    ['tag', 33 + 10 + 15],
  ])('a changed %s byte fails authentication', async (_, offset) => {
    const container = await encryptBytes(sample.subarray(0, 10), 'p');
    container[offset] ^= 0x01;
    expect(await failure(decryptBytes(container, 'p'))).toBe('authentication');
  });

  it.each([
    ['a password with a trailing space', 'p ', null],
    ['a truncated container', 'p', 40],
  ])('%s fails authentication', async (_, password, keep) => {
    const container = await encryptBytes(sample, 'p');
    expect(await failure(decryptBytes(keep === null ? container : container.slice(0, keep), password))).toBe('authentication');
  });

  it.each([
    ['no magic', new Uint8Array([0x50, 0x4b, 0x03, 0x04, 1, 2, 3])],
    ['shorter than the magic', new Uint8Array([0x4f, 0x4d, 0x4e])],
    ['empty', new Uint8Array(0)],
  ])('a file with %s is not a container', async (_, bytes) => {
    expect(await failure(decryptBytes(bytes, 'p'))).toBe('notEncrypted');
  });
});

describe('outputName', () => {
  it.each([
    ['foto.jpg', 'encrypt', 'foto.jpg.enc'],
    ['informe.pdf.enc', 'decrypt', 'informe.pdf'],
    ['datos.bin', 'decrypt', 'datos.bin'],
    ['archivo.ENC', 'decrypt', 'archivo.ENC'],
    ['a.enc.enc', 'decrypt', 'a.enc'],
    ['.enc', 'decrypt', '.enc'],
  ] as const)('%s (%s) → %s', (name, mode, expected) => {
    expect(outputName(name, mode)).toBe(expected);
  });
});

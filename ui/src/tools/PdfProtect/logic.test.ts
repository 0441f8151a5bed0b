import { describe, expect, it } from 'vitest';
import { checkPasswords, permissionsFor, randomOwnerSecret } from './logic';

describe('permissionsFor', () => {
  it.each([
    [{ print: true, copy: true, modify: true }, { printing: 'highResolution', copying: true, modifying: true, annotating: true, fillingForms: true, documentAssembly: true }],
    [{ print: false, copy: true, modify: false }, { printing: false, copying: true, modifying: false, annotating: false, fillingForms: false, documentAssembly: false }],
    [{ print: true, copy: false, modify: false }, { printing: 'highResolution', copying: false, modifying: false, annotating: false, fillingForms: false, documentAssembly: false }],
    [{ print: false, copy: false, modify: true }, { printing: false, copying: false, modifying: true, annotating: true, fillingForms: true, documentAssembly: true }],
  ])('%o writes every flag, with accessibility always granted', (choice, expected) => {
    expect(permissionsFor(choice)).toEqual({ ...expected, contentAccessibility: true });
  });
});

describe('randomOwnerSecret', () => {
  it('gives 32 letters and digits from the random source', () => {
    const secret = randomOwnerSecret((bytes) => bytes.map((_, i) => i));
    expect(secret).toBe('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef');
  });

  it('skips the bytes that would bias the alphabet and fills up from fresh ones', () => {
    let call = 0;
    const source = (bytes: Uint8Array) => (call++ === 0 ? bytes.map((_, i) => (i < 4 ? 250 : 62 + i)) : bytes.map((_, i) => i));
    const secret = randomOwnerSecret(source);
    expect(secret).toHaveLength(32);
    // Bytes 4…31 give symbols 4…31 (62 + i mod 62), then four from the second draw: A, B, C, D.
    expect(secret).toBe('EFGHIJKLMNOPQRSTUVWXYZabcdefABCD');
  });

  it('differs between two calls with the real source', () => {
    const [a, b] = [randomOwnerSecret(), randomOwnerSecret()];
    expect(a).toMatch(/^[A-Za-z0-9]{32}$/);
    expect(a).not.toBe(b);
  });
});

describe('checkPasswords', () => {
  it.each([
    ['', '', 'empty'],
    ['', 'x', 'empty'],
    ['clave', 'clav', 'mismatch'],
    ['contraseña€', 'contraseña€', 'ok'],
  ])('%j and %j → %s', (password, repeat, expected) => {
    expect(checkPasswords(password, repeat)).toBe(expected);
  });
});

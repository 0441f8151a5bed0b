import { describe, expect, it } from 'vitest';
import { decodePart, inspectToken, type DecodedToken } from './logic';

const part = (value: unknown) => Buffer.from(typeof value === 'string' ? value : JSON.stringify(value)).toString('base64url');
const token = (header: unknown, payload: unknown, signature = 'c2lnbmF0dXJl') => `${part(header)}.${part(payload)}.${signature}`;
const NOW = 1_700_000_000;
const decoded = (text: string, now = NOW) => {
  const result = inspectToken(text, now);
  expect(result.kind).toBe('decoded');
  return result as DecodedToken;
};

describe('inspectToken', () => {
  it('decodes header, payload, claims and keeps the signature as written', () => {
    const result = decoded(token({ alg: 'HS256', typ: 'JWT' }, { sub: 'ana', name: 'Añá 😀', iat: NOW - 60, exp: NOW + 3600 }));
    expect(result.header).toEqual({ alg: 'HS256', typ: 'JWT' });
    expect(result.payload).toMatchObject({ name: 'Añá 😀', iat: NOW - 60 });
    expect(result).toMatchObject({ alg: 'HS256', signature: 'c2lnbmF0dXJl', expired: false, notYetValid: false, exp: NOW + 3600 });
  });

  it.each([
    ['a trailing line break', `${token({ alg: 'HS256' }, { a: 1 })}\n`, 'decoded'],
    ['four parts', `${token({ alg: 'HS256' }, { a: 1 })}.extra`, 'parts'],
    ['two parts', `${part({ alg: 'HS256' })}.${part({ a: 1 })}`, 'parts'],
    ['only white space', '  \n', 'parts'],
    ['nothing', '', 'empty'],
    ['a header that is not JSON', `${part('not json')}.${part({ a: 1 })}.sig`, 'undecodable'],
    ['a payload of JSON null', `${part({ alg: 'none' })}.${part('null')}.`, 'undecodable'],
    ['a payload that is not Base64', `${part({ alg: 'none' })}.@@@.sig`, 'undecodable'],
    ['a payload padded by its own length', `${part({ alg: 'none' })}.${part({ ab: 1 })}=.`, 'decoded'],
  ])('%s → %s', (_, text, kind) => {
    expect(inspectToken(text, NOW).kind).toBe(kind);
  });

  it.each([
    ['exp = now is not yet expired', { exp: NOW }, NOW, false],
    ['exp one second earlier is expired', { exp: NOW }, NOW + 1, true],
    ['no exp', { sub: 'x' }, NOW, false],
    ['exp 0 counts as absent', { exp: 0 }, NOW, false],
  ])('%s', (_, payload, now, expired) => {
    const result = decoded(token({ alg: 'HS256' }, payload), now);
    expect(result.expired).toBe(expired);
  });

  it('marks nbf in the future as not yet valid, and the claim must be a number', () => {
    expect(decoded(token({}, { nbf: NOW + 1, exp: NOW + 10 })).notYetValid).toBe(true);
    expect(decoded(token({}, { nbf: NOW })).notYetValid).toBe(false);
    expect(decoded(token({}, { exp: 'soon' })).exp).toBeUndefined();
  });

  it('shows alg "none" with an empty signature, and "?" without alg', () => {
    expect(decoded(`${part({ alg: 'none' })}.${part({ a: 1 })}.`)).toMatchObject({ alg: 'none', signature: '' });
    expect(decoded(token({ typ: 'JWT' }, { a: 1 })).alg).toBe('?');
    expect(decoded(token([1, 2], 7)).alg).toBe('?');
  });
});

describe('decodePart', () => {
  it.each([
    [part({ a: 'ü' }), { a: 'ü' }],
    [part('"x"'), 'x'],
    [part('null'), undefined],
    ['e30', {}],
    ['', undefined],
  ])('%j → %j', (text, value) => {
    expect(decodePart(text)).toEqual(value);
  });
});

import { describe, expect, it } from 'vitest';
import { UrlCodecError, decodeUrl, encodeUrl, type UrlMode } from './logic';

const SAMPLE = 'hola mundo & precio=100€ más/info?q=búsqueda';

describe('encodeUrl', () => {
  it.each<[string, UrlMode, string]>([
    [SAMPLE, 'component', 'hola%20mundo%20%26%20precio%3D100%E2%82%AC%20m%C3%A1s%2Finfo%3Fq%3Db%C3%BAsqueda'],
    [SAMPLE, 'full', 'hola%20mundo%20&%20precio=100%E2%82%AC%20m%C3%A1s/info?q=b%C3%BAsqueda'],
    ["-_.!~*'()", 'component', "-_.!~*'()"],
    [';,/?:@&=+$#', 'component', '%3B%2C%2F%3F%3A%40%26%3D%2B%24%23'],
    [';,/?:@&=+$#', 'full', ';,/?:@&=+$#'],
    ['😀 %', 'full', '%F0%9F%98%80%20%25'],
  ])('%j in %s mode → %j', (text, mode, expected) => {
    expect(encodeUrl(text, mode)).toBe(expected);
  });

  it('refuses an unpaired surrogate', () => {
    expect(() => encodeUrl('a\uD800b', 'component')).toThrow(UrlCodecError);
  });
});

describe('decodeUrl', () => {
  it.each<[string, UrlMode, string]>([
    ['hola%20mundo%20%26%20precio%3D100%E2%82%AC', 'component', 'hola mundo & precio=100€'],
    ['a+b%2Bc', 'component', 'a+b+c'],
    ['%3B%2F%3F%3A%40%26%3D%2B%24%2C%23%20%C3%A1', 'full', '%3B%2F%3F%3A%40%26%3D%2B%24%2C%23 á'],
    ['%e2%82%ac', 'component', '€'],
  ])('%j in %s mode → %j', (text, mode, expected) => {
    expect(decodeUrl(text, mode)).toBe(expected);
  });

  it.each<[string, UrlMode]>([
    ['%E0%A4%A', 'component'],
    ['%E0%A4%A', 'full'],
    ['100%', 'component'],
    ['%zz', 'full'],
    ['%C3', 'component'],
    ['%FF', 'component'],
  ])('%j in %s mode fails', (text, mode) => {
    expect(() => decodeUrl(text, mode)).toThrow(UrlCodecError);
  });
});

import { createHash, randomBytes } from 'node:crypto';
import { describe, expect, it } from 'vitest';
import { ALGORITHMS, canHashText, checksumFromList, checksumVerdict, computeDigests, splitAlgorithms, type Digests } from './logic';
import { hashSlices } from './stream';
import { md5 } from './md5';

const hex = (bytes: Uint8Array) => Buffer.from(bytes).toString('hex');
const utf8 = (text: string) => new TextEncoder().encode(text);
const nodeName = { MD5: 'md5', 'SHA-1': 'sha1', 'SHA-256': 'sha256', 'SHA-384': 'sha384', 'SHA-512': 'sha512' } as const;

describe('md5', () => {
  // The test suite of RFC 1321, appendix A.5.
  it.each([
    ['', 'd41d8cd98f00b204e9800998ecf8427e'],
    ['a', '0cc175b9c0f1b6a831c399e269772661'],
    ['abc', '900150983cd24fb0d6963f7d28e17f72'],
    ['message digest', 'f96b697d7cb7938d525a2f31aaf161d0'],
    ['abcdefghijklmnopqrstuvwxyz', 'c3fcd3d76192e4007dfb496cca67e13b'],
    ['ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789', 'd174ab98d277d9f5a5611c2c9f419d9f'],
    ['1234567890'.repeat(8), '57edf4a22be3c955ac49da2e2107b67a'],
  ])('RFC 1321 vector %j', (text, digest) => {
    expect(hex(md5(utf8(text)))).toBe(digest);
  });

  it('"é" is hashed as its UTF-8 bytes C3 A9', () => {
    expect(hex(md5(utf8('é')))).toBe(hex(md5(new Uint8Array([0xc3, 0xa9]))));
    expect(hex(md5(utf8('é')))).toBe(createHash('md5').update(Buffer.from([0xc3, 0xa9])).digest('hex'));
  });

  it('agrees with Node on every length around the padding boundaries and on a large offset view', () => {
    const data = randomBytes(300);
    for (let length = 0; length <= 200; length++) {
      const slice = data.subarray(0, length);
      expect(hex(md5(slice)), `length ${length}`).toBe(createHash('md5').update(slice).digest('hex'));
    }
    const big = randomBytes(3 * 1024 * 1024 + 13);
    const view = new Uint8Array(big.buffer, big.byteOffset + 5, big.length - 5);
    expect(hex(md5(view))).toBe(createHash('md5').update(view).digest('hex'));
  });
});

describe('computeDigests', () => {
  // FIPS 180-4 example messages ("abc", the 448-bit and 896-bit messages, a million "a") plus empty and Unicode text.
  it.each([
    '',
    'abc',
    'abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq',
    'abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu',
    'a'.repeat(1_000_000),
    '  ¿Qué tal?\n日本語 😀 ',
  ])('all five match Node over the same bytes (%#)', async (text) => {
    const bytes = utf8(text);
    const digests = await computeDigests(bytes);
    expect(Object.keys(digests)).toEqual([...ALGORITHMS]);
    for (const algorithm of ALGORITHMS) {
      expect(digests[algorithm], algorithm).toBe(createHash(nodeName[algorithm]).update(bytes).digest('hex'));
    }
  });

  it('gives the published SHA-256 of "abc" and digests of the stated lengths', async () => {
    const digests = await computeDigests(utf8('abc'));
    expect(digests['SHA-256']).toBe('ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad');
    expect(ALGORITHMS.map((a) => digests[a].length)).toEqual([32, 40, 64, 96, 128]);
  });
});

describe('canHashText', () => {
  it.each([
    ['', false],
    ['   ', false],
    ['\n\t \r\n', false],
    [' a ', true],
  ])('%j → %s', (text, expected) => {
    expect(canHashText(text)).toBe(expected);
  });
});

describe('streamed digests', () => {
  const sources = [
    ['empty', 0, 7],
    ['shorter than a slice', 5, 7],
    ['exact slices', 21, 7],
    ['slices and a tail, across MD5 and SHA block edges', 1000, 63],
  ] as const;
  it.each(sources)('%s: equal to the digests of the whole buffer', async (_name, size, sliceBytes) => {
    const data = randomBytes(size);
    const reads: [number, number][] = [];
    const read = async (offset: number, length: number) => {
      reads.push([offset, length]);
      return new Uint8Array(data.subarray(offset, offset + length));
    };
    const progress: number[] = [];
    const digests = await hashSlices(read, size, ALGORITHMS, (done) => progress.push(done), sliceBytes);
    for (const algorithm of ALGORITHMS) expect(digests[algorithm]).toBe(createHash(nodeName[algorithm]).update(data).digest('hex'));
    expect(reads.every(([, length]) => length <= sliceBytes)).toBe(true);
    expect(progress.at(-1) ?? 0).toBe(size);
    expect(progress).toEqual([...progress].sort((a, b) => a - b));
  });

  it('a source that ends early is an error, not a wrong digest', async () => {
    await expect(hashSlices(async () => new Uint8Array(0), 10, ['MD5'])).rejects.toThrow(/ended early/);
  });
});

describe('splitAlgorithms', () => {
  it.each([1, 2, 3, 5, 9])('%i parts: every algorithm exactly once, each group in list order', (parts) => {
    const groups = splitAlgorithms(ALGORITHMS, parts);
    expect(groups.length).toBe(Math.min(parts, ALGORITHMS.length));
    expect(groups.flat().sort()).toEqual([...ALGORITHMS].sort());
    for (const group of groups) expect(group).toEqual(ALGORITHMS.filter((a) => group.includes(a)));
  });
});

describe('expected checksums', () => {
  const digests = Object.fromEntries(ALGORITHMS.map((a) => [a, createHash(nodeName[a]).update('x').digest('hex')])) as Digests;

  it.each([
    ['the MD5, pasted in upper case with spaces', ` ${digests.MD5.toUpperCase()}\n`, { algorithm: 'MD5', matches: true }],
    ['a SHA-256 that differs in one digit', digests['SHA-256'].replace(/.$/, (c) => (c === '0' ? '1' : '0')), { algorithm: 'SHA-256', matches: false }],
    ['a SHA-512', digests['SHA-512'], { algorithm: 'SHA-512', matches: true }],
    ['a SHA-384', digests['SHA-384'], { algorithm: 'SHA-384', matches: true }],
    ['a SHA-1', digests['SHA-1'], { algorithm: 'SHA-1', matches: true }],
    ['no digest length', 'abc123', undefined],
    ['right length, not hex', 'z'.repeat(64), undefined],
  ])('%s', (_name, expected, verdict) => {
    expect(checksumVerdict(expected, digests)).toEqual(verdict);
  });

  const hexA = 'a'.repeat(64);
  const hexB = 'B'.repeat(64);
  it.each([
    ['GNU list: the line of the file', `${hexA}  other.iso\n${hexB}  disk.iso\n`, 'disk.iso', 'b'.repeat(64)],
    ['GNU binary marker and a path', `${hexA} *./isos/disk.iso`, 'disk.iso', hexA],
    ['BSD style', `SHA256 (disk.iso) = ${hexB}\n`, 'disk.iso', 'b'.repeat(64)],
    ['a lone digest applies to any file', `${'c'.repeat(32)}\n`, 'whatever.bin', 'c'.repeat(32)],
    ['one entry for another name still applies', `${hexA}  other.iso`, 'disk.iso', hexA],
    ['several entries, none for this file', `${hexA}  a.iso\n${hexB}  b.iso`, 'disk.iso', undefined],
    ['comments, blank lines and CRLF', `# sums\r\n\r\n${hexA}  disk.iso\r\n`, 'disk.iso', hexA],
    ['nothing usable', 'hello world', 'disk.iso', undefined],
  ])('%s', (_name, list, fileName, expected) => {
    expect(checksumFromList(list, fileName)).toBe(expected);
  });
});

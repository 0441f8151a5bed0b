import { unzipSync } from 'fflate';
import { describe, expect, it } from 'vitest';
import { createZip } from '../../engines/archive/create';
import { archiveFileName, entryNames, savingPercent, zipTime } from './logic';

describe('entry names', () => {
  it.each([
    [['a.txt', 'a.txt'], ['a.txt', 'a (1).txt']],
    [['a.txt', 'a.txt', 'a.txt'], ['a.txt', 'a (1).txt', 'a (2).txt']],
    [['a.txt', 'A.TXT'], ['a.txt', 'A (1).TXT']],
    [['a (1).txt', 'a.txt', 'a.txt'], ['a (1).txt', 'a.txt', 'a (2).txt']],
    [['README', 'README'], ['README', 'README (1)']],
    [['.env', '.env'], ['.env', '.env (1)']],
    [['x.tar.gz', 'x.tar.gz'], ['x.tar.gz', 'x.tar (1).gz']],
  ])('%j → %j', (names, expected) => {
    expect(entryNames(names)).toEqual(expected);
  });

  it('two a.txt both reach the archive, each with its own bytes', async () => {
    const files = [new Blob(['first']), new Blob(['second'])];
    const names = entryNames(['a.txt', 'a.txt']);
    const zip = await createZip(names.map((name, i) => ({ name, file: files[i], mtime: zipTime(Date.now()) })), 6);
    const back = unzipSync(new Uint8Array(await zip.arrayBuffer()));
    expect(Object.fromEntries(Object.entries(back).map(([k, v]) => [k, new TextDecoder().decode(v)]))).toEqual({ 'a.txt': 'first', 'a (1).txt': 'second' });
  });
});

describe('entry dates', () => {
  const local = (...parts: [number, number, number, number?, number?, number?]) => new Date(...parts).getTime();
  it.each([
    ['the epoch', 0, local(1980, 0, 1)],
    ['1979', local(1979, 11, 31, 23, 59, 59), local(1980, 0, 1)],
    ['a normal date', local(2024, 0, 15, 13, 45), local(2024, 0, 15, 13, 45)],
    ['2150', local(2150, 5, 1), local(2099, 11, 31, 23, 59, 58)],
    ['no date', Number.NaN, local(1980, 0, 1)],
  ])('%s is kept within what ZIP holds', (_, input, expected) => {
    expect(zipTime(input)).toBe(expected);
  });

  it('a file from 1970 still makes a valid archive', async () => {
    const zip = await createZip([{ name: 'old.txt', file: new Blob(['old']), mtime: zipTime(0) }], 6);
    expect(Object.keys(unzipSync(new Uint8Array(await zip.arrayBuffer())))).toEqual(['old.txt']);
  });
});

it.each([
  ['', 'archivo.zip'],
  ['   ', 'archivo.zip'],
  ['fotos', 'fotos.zip'],
  ['fotos.ZIP', 'fotos.zip'],
  ['a/b:c', 'a_b_c.zip'],
])('archive name %j → %s', (name, expected) => {
  expect(archiveFileName(name)).toBe(expected);
});

describe('saving', () => {
  it.each([
    [500, 1000, 50],
    [1000, 1000, 0],
    [1100, 1000, -10],
    [22, 0, null],
  ])('archive %i of %i bytes saves %s%', (archive, total, expected) => {
    expect(savingPercent(archive, total)).toBe(expected);
  });

  it('level 0 never reports a saving', async () => {
    const file = new Blob(['x'.repeat(5000)]);
    const zip = await createZip([{ name: 'x.txt', file, mtime: zipTime(Date.now()) }], 0);
    expect(savingPercent(zip.size, file.size)).toBeLessThanOrEqual(0);
  });
});

import { deflateSync, gzipSync, unzipSync, zipSync } from 'fflate';
import { describe, expect, it } from 'vitest';
import { crc32 } from './crc32';
import { createZip } from './create';
import { archiveKind, extractArchive } from './extract';
import { gunzippedName } from './gzip';
import { decodeEntryName, deliveryName, isUnsafeEntryName } from './names';
import { ArchiveFailure, type ExtractedEntry } from './types';

const enc = new TextEncoder();
const bytes = (text: string) => enc.encode(text);
const textOf = async (entry: ExtractedEntry) => (entry.blob ? new TextDecoder().decode(new Uint8Array(await entry.blob.arrayBuffer())) : undefined);

interface RawEntry {
  name: string | Uint8Array;
  data?: Uint8Array;
  flags?: number;
  method?: number;
  /** Overrides of what the headers declare. */
  crc?: number;
  size?: number;
  /** Write sizes and offset through the ZIP64 extra field and end records. */
  zip64?: boolean;
}

/** A ZIP written field by field, so headers can say what real tools would never write. */
function rawZip(entries: RawEntry[], { prefix = new Uint8Array() } = {}): Uint8Array {
  const chunks: Uint8Array[] = [prefix];
  let offset = prefix.length;
  const central: Uint8Array[] = [];
  let any64 = false;
  for (const entry of entries) {
    const name = typeof entry.name === 'string' ? bytes(entry.name) : entry.name;
    const plain = entry.data ?? new Uint8Array();
    const method = entry.method ?? 0;
    const stored = method === 8 ? deflateSync(plain) : plain;
    const crc = entry.crc ?? crc32(plain);
    const size = entry.size ?? plain.length;
    any64 ||= !!entry.zip64;
    const local = new DataView(new ArrayBuffer(30));
    local.setUint32(0, 0x04034b50, true);
    local.setUint16(4, 20, true);
    local.setUint16(6, entry.flags ?? 0, true);
    local.setUint16(8, method, true);
    local.setUint32(14, crc, true);
    local.setUint32(18, stored.length, true);
    local.setUint32(22, size, true);
    local.setUint16(26, name.length, true);
    const extra = new DataView(new ArrayBuffer(entry.zip64 ? 28 : 0));
    if (entry.zip64) {
      extra.setUint16(0, 1, true);
      extra.setUint16(2, 24, true);
      extra.setBigUint64(4, BigInt(size), true);
      extra.setBigUint64(12, BigInt(stored.length), true);
      extra.setBigUint64(20, BigInt(offset), true);
    }
    const head = new DataView(new ArrayBuffer(46));
    head.setUint32(0, 0x02014b50, true);
    head.setUint16(4, 45, true);
    head.setUint16(6, 20, true);
    head.setUint16(8, entry.flags ?? 0, true);
    head.setUint16(10, method, true);
    head.setUint32(16, crc, true);
    head.setUint32(20, entry.zip64 ? 0xffffffff : stored.length, true);
    head.setUint32(24, entry.zip64 ? 0xffffffff : size, true);
    head.setUint16(28, name.length, true);
    head.setUint16(30, extra.byteLength, true);
    head.setUint32(42, entry.zip64 ? 0xffffffff : offset, true);
    central.push(new Uint8Array(head.buffer), name, new Uint8Array(extra.buffer));
    chunks.push(new Uint8Array(local.buffer), name, stored);
    offset += 30 + name.length + stored.length;
  }
  const cdSize = central.reduce((n, c) => n + c.length, 0);
  chunks.push(...central);
  if (any64) {
    const end64 = new DataView(new ArrayBuffer(56 + 20));
    end64.setUint32(0, 0x06064b50, true);
    end64.setBigUint64(4, 44n, true);
    end64.setBigUint64(24, BigInt(entries.length), true);
    end64.setBigUint64(32, BigInt(entries.length), true);
    end64.setBigUint64(40, BigInt(cdSize), true);
    end64.setBigUint64(48, BigInt(offset), true);
    end64.setUint32(56, 0x07064b50, true);
    end64.setBigUint64(64, BigInt(offset + cdSize), true);
    end64.setUint32(72, 1, true);
    chunks.push(new Uint8Array(end64.buffer));
  }
  const end = new DataView(new ArrayBuffer(22));
  end.setUint32(0, 0x06054b50, true);
  end.setUint16(8, any64 ? 0xffff : entries.length, true);
  end.setUint16(10, any64 ? 0xffff : entries.length, true);
  end.setUint32(12, any64 ? 0xffffffff : cdSize, true);
  end.setUint32(16, any64 ? 0xffffffff : offset, true);
  chunks.push(new Uint8Array(end.buffer));
  const out = new Uint8Array(chunks.reduce((n, c) => n + c.length, 0));
  let at = 0;
  for (const c of chunks) {
    out.set(c, at);
    at += c.length;
  }
  return out;
}

const blobOf = (data: Uint8Array) => new Blob([data as Uint8Array<ArrayBuffer>]);
const rows = (entries: ExtractedEntry[]) => entries.map((e) => [e.path, e.name, e.problem?.code ?? 'ok', e.size]);

async function failureOf(promise: Promise<unknown>): Promise<string> {
  try {
    await promise;
  } catch (error) {
    if (error instanceof ArchiveFailure) return error.code;
    throw error;
  }
  return 'none';
}

describe('CRC-32', () => {
  it.each([
    ['', 0],
    ['a', 0xe8b7be43],
    ['123456789', 0xcbf43926],
    ['The quick brown fox jumps over the lazy dog', 0x414fa339],
  ])('of %j is %i, in one piece or split', (text, expected) => {
    const data = bytes(text);
    expect(crc32(data)).toBe(expected);
    expect(crc32(data.subarray(5), crc32(data.subarray(0, 5)))).toBe(expected);
  });
});

describe('entry names', () => {
  it.each([
    [[0x61, 0xc3, 0xb1, 0x6f, 0x2e, 0x74, 0x78, 0x74], false, 'año.txt'], // UTF-8 written without the flag
    [[0x61, 0xa4, 0x6f, 0x2e, 0x74, 0x78, 0x74], false, 'año.txt'], // CP437 ñ
    [[0x80, 0x81, 0xe1], false, 'Çüß'],
    [[0x61, 0xa4], true, 'a\ufffd'], // flagged UTF-8 that is not: replacement, never CP437
  ])('%j (flag %s) reads as %s', (raw, flag, expected) => {
    expect(decodeEntryName(new Uint8Array(raw), flag)).toBe(expected);
  });

  it.each([
    ['../evil.txt', true],
    ['docs/../../evil.txt', true],
    ['..\\evil.txt', true],
    ['/etc/passwd', true],
    ['\\server\\share.txt', true],
    ['C:evil.txt', true],
    ['c:/windows/x.dll', true],
    ['a\0b.txt', true],
    ['docs/readme.txt', false],
    ['..hidden/notes..txt', false],
    ['a..b', false],
  ])('%j unsafe: %s', (path, unsafe) => {
    expect(isUnsafeEntryName(path)).toBe(unsafe);
  });

  it.each([
    ['docs/readme.txt', 'readme.txt'],
    ['docs\\sub\\readme.txt', 'readme.txt'],
    ['what?<now>.txt', 'what__now_.txt'],
    ['tab\there:"x"|y*.txt', 'tab_here__x__y_.txt'],
    ['bell\u0007.txt', 'bell_.txt'],
  ])('%j is saved as %s', (path, name) => {
    expect(deliveryName(path)).toBe(name);
  });
});

describe('archive kind', () => {
  const head = (prefix: number[]) => Uint8Array.from([...prefix, ...new Array(512 - prefix.length).fill(0)]);
  it.each([
    [[0x50, 0x4b, 3, 4], 'x.bin', 'zip'],
    [[0x50, 0x4b, 5, 6], 'empty', 'zip'],
    [[0x1f, 0x8b, 8], 'blob', 'gz'],
    [[1, 2, 3], 'DATA.GZ', 'gz'],
    [[1, 2, 3], 'backup.TGZ', 'gz'],
    [[1, 2, 3], 'sfx.zip', 'zip'],
    [[1, 2, 3], 'data.tar', undefined], // a .tar whose header is not TAR
    [[1, 2, 3], 'photo.7z', undefined],
  ])('%j named %s is %s', (prefix, name, kind) => {
    expect(archiveKind(head(prefix), name)).toBe(kind);
  });
});

describe('ZIP extraction', () => {
  it('lists files in archive order with full paths, skips folders, keeps empty files', async () => {
    const zip = zipSync({ 'docs/': new Uint8Array(), 'docs/readme.txt': bytes('read me'), 'empty.txt': new Uint8Array(), 'a/a.txt': bytes('1'), 'b/a.txt': bytes('2') });
    const entries = await extractArchive(blobOf(zip), 'x.zip');
    expect(rows(entries)).toEqual([
      ['docs/readme.txt', 'readme.txt', 'ok', 7],
      ['empty.txt', 'empty.txt', 'ok', 0],
      ['a/a.txt', 'a.txt', 'ok', 1],
      ['b/a.txt', 'a.txt', 'ok', 1],
    ]);
    expect(await Promise.all(entries.map(textOf))).toEqual(['read me', '', '1', '2']);
  });

  it('gives unsafe, encrypted, unknown-method and CRC faults their own rows and extracts the rest', async () => {
    const zip = rawZip([
      { name: '../evil.txt', data: bytes('x') },
      { name: 'secret.txt', data: bytes('ciphertext'), flags: 1 },
      { name: 'packed.bz2', data: bytes('BZh9'), method: 12 },
      { name: 'bad-crc.txt', data: bytes('hello'), crc: 1234 },
      { name: 'good.txt', data: bytes('good'), method: 8 },
    ]);
    const entries = await extractArchive(blobOf(zip), 'mixed.zip');
    expect(rows(entries)).toEqual([
      ['../evil.txt', 'evil.txt', 'unsafe', 0],
      ['secret.txt', 'secret.txt', 'encrypted', 0],
      ['packed.bz2', 'packed.bz2', 'method', 0],
      ['bad-crc.txt', 'bad-crc.txt', 'crc', 0],
      ['good.txt', 'good.txt', 'ok', 4],
    ]);
    expect(entries[2].problem).toEqual({ code: 'method', method: 12 });
    expect(await textOf(entries[4])).toBe('good');
  });

  it.each([
    ['larger than declared', 3],
    ['smaller than declared', 9],
  ])('a deflated entry %s is a size fault, never a cut-down file', async (_, size) => {
    const zip = rawZip([{ name: 'liar.txt', data: bytes('12345'), method: 8, size }]);
    const [entry] = await extractArchive(blobOf(zip), 'liar.zip');
    expect(entry.problem).toEqual({ code: 'size' });
    expect(entry.blob).toBeUndefined();
  });

  it('reads CP437 names and UTF-8 names without the flag', async () => {
    const zip = rawZip([
      { name: Uint8Array.from([...bytes('se'), 0xa4, ...bytes('al.txt')]), data: bytes('1') },
      { name: 'año/ünï.txt', data: bytes('2') },
    ]);
    expect((await extractArchive(blobOf(zip), 'names.zip')).map((e) => e.path)).toEqual(['señal.txt', 'año/ünï.txt']);
  });

  it('follows ZIP64 end records and extra fields', async () => {
    const zip = rawZip([{ name: 'big.bin', data: bytes('sixty-four'), zip64: true }, { name: 'next.txt', data: bytes('n'), method: 8, zip64: true }]);
    const entries = await extractArchive(blobOf(zip), 'z64.zip');
    expect(await Promise.all(entries.map(textOf))).toEqual(['sixty-four', 'n']);
  });

  it('reads an archive with bytes in front of it', async () => {
    const zip = rawZip([{ name: 'inside.txt', data: bytes('in') }], { prefix: bytes('#!/bin/sh\nexit 0\n') });
    const [entry] = await extractArchive(blobOf(zip), 'installer.zip');
    expect(await textOf(entry)).toBe('in');
  });

  it('refuses an archive whose declared sizes pass the limit before extracting anything', async () => {
    const zip = rawZip([{ name: 'a', data: bytes('12345') }, { name: 'b', data: bytes('67890') }]);
    expect(await failureOf(extractArchive(blobOf(zip), 'x.zip', {}, 9))).toBe('limit');
    expect(rows(await extractArchive(blobOf(zip), 'x.zip', {}, 10))).toHaveLength(2);
  });

  it.each([
    ['no end record', bytes('PK\u0003\u0004 this is not really a zip file')],
    ['a cut-off central directory', rawZip([{ name: 'a.txt', data: bytes('abc') }]).subarray(0, 40)],
  ])('with %s is a damaged archive', async (_, data) => {
    expect(await failureOf(extractArchive(blobOf(data), 'broken.zip'))).toBe('damaged');
  });

  it('turns corrupt deflate data into a damaged row', async () => {
    const zip = rawZip([{ name: 'noise.txt', data: bytes('some text to deflate, long enough'), method: 8 }]);
    zip[30 + 'noise.txt'.length] = 0xff; // first byte of the deflate stream: reserved block type
    const [entry] = await extractArchive(blobOf(zip), 'noise.zip');
    expect(entry.problem?.code).toBe('damaged');
  });

  it('stops on cancel', async () => {
    const zip = zipSync({ 'a.txt': bytes('a') });
    expect(await failureOf(extractArchive(blobOf(zip), 'a.zip', { cancelled: () => true }))).toBe('cancelled');
  });
});

describe('GZIP extraction', () => {
  it('joins every member of a concatenated file', async () => {
    const data = new Uint8Array([...gzipSync(bytes('first,')), ...gzipSync(bytes('second,')), ...gzipSync(bytes('third'))]);
    const [entry] = await extractArchive(blobOf(data), 'parts.csv.gz');
    expect([entry.path, await textOf(entry)]).toEqual(['parts.csv', 'first,second,third']);
  });

  it.each([
    ['crc', 8],
    ['size', 4],
  ])('checks each member trailer (%s)', async (code, back) => {
    const first = gzipSync(bytes('member one'));
    first[first.length - back] ^= 0xff;
    const data = new Uint8Array([...first, ...gzipSync(bytes('member two'))]);
    const [entry] = await extractArchive(blobOf(data), 'x.gz');
    expect(entry.problem?.code).toBe(code);
  });

  it('reports cut-off data as damaged', async () => {
    const data = gzipSync(bytes('x'.repeat(1000) + Math.random()));
    expect(await failureOf(extractArchive(blobOf(data.subarray(0, data.length - 12)), 'cut.gz'))).toBe('damaged');
  });

  it('stops once the produced bytes pass the limit', async () => {
    const data = gzipSync(new Uint8Array(200_000));
    expect(await failureOf(extractArchive(blobOf(data), 'zeros.gz', {}, 100_000))).toBe('limit');
  });

  it.each([
    ['archive.tar.gz', undefined, 'archive.tar'],
    ['DATA.GZ', undefined, 'DATA'],
    ['backup.TGZ', undefined, 'backup.tar'],
    ['download', 'report.txt', 'report.txt'],
    ['download', undefined, 'download.out'],
  ])('%s (stored name %s) gives %s', (file, stored, expected) => {
    expect(gunzippedName(file, stored)).toBe(expected);
  });
});

/** One TAR header block (ustar), checksum filled in. */
function tarHeader(name: string, size: number, type = '0', prefix = ''): Uint8Array {
  const block = new Uint8Array(512);
  block.set(bytes(name).subarray(0, 100), 0);
  block.set(bytes('0000644\0'), 100);
  block.set(bytes(size.toString(8).padStart(11, '0') + '\0'), 124);
  block.set(bytes('14500000000\0'), 136);
  block.set(bytes('        '), 148);
  block[156] = type.charCodeAt(0);
  block.set(bytes('ustar\u000000'), 257);
  block.set(bytes(prefix), 345);
  const sum = block.reduce((n, b) => n + b, 0);
  block.set(bytes(sum.toString(8).padStart(6, '0') + '\0 '), 148);
  return block;
}
const pad = (data: Uint8Array) => new Uint8Array([...data, ...new Uint8Array((512 - (data.length % 512)) % 512)]);
const tarFile = (name: string, data: Uint8Array, type = '0', prefix = '') => [...tarHeader(name, data.length, type, prefix), ...pad(data)];

describe('TAR extraction', () => {
  it('reads ustar prefixes, GNU long names, pax paths, empty files, and skips folders and links', async () => {
    const long = 'd/' + 'x'.repeat(120) + '.txt';
    const record = 'path=pax/ñandú.txt';
    const pax = bytes(`${bytes(record).length + 4} ${record}\n`); // the length counts bytes, its own two digits included
    const data = new Uint8Array([
      ...tarFile('dir/', new Uint8Array(), '5'),
      ...tarFile('file.txt', bytes('hello'), '0', 'deep/prefix'),
      ...tarFile('././@LongLink', bytes(long + '\0'), 'L'),
      ...tarFile('truncated-name', bytes('long')),
      ...tarFile('PaxHeader', pax, 'x'),
      ...tarFile('short', bytes('pax')),
      ...tarFile('link', new Uint8Array(), '2'),
      ...tarFile('empty.txt', new Uint8Array()),
      ...tarFile('../evil.txt', bytes('x')),
      ...new Uint8Array(1024),
    ]);
    const entries = await extractArchive(blobOf(data), 'data.tar');
    expect(rows(entries)).toEqual([
      ['deep/prefix/file.txt', 'file.txt', 'ok', 5],
      [long, 'x'.repeat(120) + '.txt', 'ok', 4],
      ['pax/ñandú.txt', 'ñandú.txt', 'ok', 3],
      ['empty.txt', 'empty.txt', 'ok', 0],
      ['../evil.txt', 'evil.txt', 'unsafe', 0],
    ]);
    expect(await Promise.all(entries.slice(0, 3).map(textOf))).toEqual(['hello', 'long', 'pax']);
  });

  it('reports a broken header checksum as damaged', async () => {
    const data = new Uint8Array([...tarFile('a.txt', bytes('a')), ...new Uint8Array(1024)]);
    data[600] = 0; // inside the data: fine
    data[0] = 0x62; // inside the header: checksum no longer matches
    expect(await failureOf(extractArchive(blobOf(data), 'x.tar'))).toBe('damaged');
  });

  it('counts entry sizes against the limit', async () => {
    const data = new Uint8Array([...tarFile('a', bytes('123456')), ...tarFile('b', bytes('123456')), ...new Uint8Array(1024)]);
    expect(await failureOf(extractArchive(blobOf(data), 'x.tar', {}, 10))).toBe('limit');
  });
});

it('other files are not archives', async () => {
  expect(await failureOf(extractArchive(blobOf(bytes('just some text')), 'notes.txt'))).toBe('format');
});

describe('ZIP creation', () => {
  const input = (name: string, text: string, mtime = Date.UTC(2024, 0, 15, 12)) => ({ name, file: blobOf(bytes(text)), mtime });

  it.each([0, 1, 6, 9])('level %i writes entries any reader takes back byte for byte', async (level) => {
    const zip = await createZip([input('a.txt', 'alpha '.repeat(50)), input('dir/ñ.txt', 'eñe'), input('empty', '')], level);
    const back = unzipSync(new Uint8Array(await zip.arrayBuffer()));
    expect(Object.keys(back)).toEqual(['a.txt', 'dir/ñ.txt', 'empty']);
    expect(new TextDecoder().decode(back['dir/ñ.txt'])).toBe('eñe');
    const ours = await extractArchive(zip, 'out.zip');
    expect(await Promise.all(ours.map(textOf))).toEqual(['alpha '.repeat(50), 'eñe', '']);
  });

  it('stores at level 0 and deflates above it', async () => {
    const text = 'compressible '.repeat(400);
    const stored = await createZip([input('a.txt', text)], 0);
    const deflated = await createZip([input('a.txt', text)], 9);
    expect(stored.size).toBeGreaterThan(text.length);
    expect(deflated.size).toBeLessThan(text.length / 10);
    expect(new DataView(await stored.slice(8, 10).arrayBuffer()).getUint16(0, true)).toBe(0);
  });

  it('stops on cancel', async () => {
    expect(await failureOf(createZip([input('a', 'x')], 6, { cancelled: () => true }))).toBe('cancelled');
  });

  it('reports progress up to the whole', async () => {
    const seen: number[] = [];
    await createZip([input('a', 'x'), input('b', 'yy')], 6, { onProgress: (f) => seen.push(f) });
    expect(seen.at(-1)).toBe(1);
  });
});

import { gzipSync, unzipSync, zipSync } from 'fflate';
import { describe, expect, it } from 'vitest';
import { extractArchive } from '../../engines/archive/extract';
import { createZip } from '../../engines/archive/create';
import { ArchiveFailure } from '../../engines/archive/types';
import { bundleInputs, bundleName, entryRows, failureRow, problemText, savable, type Row } from './logic';
import { texts } from './texts';

const t = texts.es;
const en = texts.en;
const enc = new TextEncoder();

/** A one-file ustar archive. */
function tar(name: string, text: string): Uint8Array {
  const data = enc.encode(text);
  const block = new Uint8Array(512);
  block.set(enc.encode(name), 0);
  block.set(enc.encode(data.length.toString(8).padStart(11, '0')), 124);
  block.set(enc.encode('        '), 148);
  block[156] = 0x30;
  block.set(enc.encode('ustar\u000000'), 257);
  block.set(enc.encode(block.reduce((n, b) => n + b, 0).toString(8).padStart(6, '0') + '\0 '), 148);
  const body = new Uint8Array(512);
  body.set(data);
  return new Uint8Array([...block, ...body, ...new Uint8Array(1024)]);
}

async function shown(name: string, data: Uint8Array): Promise<string[]> {
  let rows: Row[];
  try {
    rows = entryRows(await extractArchive(new Blob([data as Uint8Array<ArrayBuffer>]), name), t);
  } catch (failure) {
    rows = [failureRow(failure, t)];
  }
  return rows.map((row) => (row.message ? `${row.label} — ${row.message}` : `${row.label} (${row.size})`));
}

describe('what the decompressor lists', () => {
  it.each<[string, string, Uint8Array, string[]]>([
    ['a folder and its file give one row with the full path', 'docs.zip', zipSync({ 'docs/': new Uint8Array(), 'docs/readme.txt': enc.encode('hi') }), ['docs/readme.txt (2)']],
    ['an entry climbing out of the folder is not extracted', 'evil.zip', zipSync({ '../evil.txt': enc.encode('x'), 'ok.txt': enc.encode('ok') }), ['../evil.txt — Ruta insegura: no extraído.', 'ok.txt (2)']],
    ['two a.txt in different folders are both listed', 'two.zip', zipSync({ 'x/a.txt': enc.encode('1'), 'y/a.txt': enc.encode('22') }), ['x/a.txt (1)', 'y/a.txt (2)']],
    ['an empty file is listed', 'empty.zip', zipSync({ 'empty.txt': new Uint8Array() }), ['empty.txt (0)']],
    ['DATA.GZ is decompressed whatever the case of its extension', 'DATA.GZ', gzipSync(enc.encode('abc')), ['DATA (3)']],
    ['archive.tar.gz gives archive.tar', 'archive.tar.gz', gzipSync(tar('x.txt', 'x')), ['archive.tar (2048)']],
    ['data.tar is listed like a ZIP', 'data.tar', tar('dir/data.csv', 'a,b'), ['dir/data.csv (3)']],
    ['backup.tgz gives backup.tar, its entries left packed', 'backup.tgz', gzipSync(tar('x.txt', 'x')), ['backup.tar (2048)']],
    ['a .jar is listed like the ZIP it is', 'app.jar', zipSync({ 'META-INF/MANIFEST.MF': enc.encode('Manifest-Version: 1.0\n'), 'a/B.class': new Uint8Array([0xca, 0xfe]) }), ['META-INF/MANIFEST.MF (22)', 'a/B.class (2)']],
    ['a .whl is listed like the ZIP it is', 'pkg-1.0-py3-none-any.whl', zipSync({ 'pkg/__init__.py': enc.encode('x = 1\n') }), ['pkg/__init__.py (6)']],
    ['any other file is refused, naming the formats', 'notes.txt', enc.encode('plain text'), ['Error: Formato no reconocido. Usa un archivo ZIP, GZ o TAR. (0)']],
  ])('%s', async (_, name, data, expected) => {
    expect(await shown(name, data)).toEqual(expected);
  });
});

describe('a .tgz', () => {
  it('hands over the inner TAR byte for byte, to be unpacked as a TAR of its own', async () => {
    const inner = tar('dir/data.csv', 'a,b');
    const [entry] = await extractArchive(new Blob([gzipSync(inner) as Uint8Array<ArrayBuffer>]), 'backup.tgz');
    const bytes = new Uint8Array(await entry.blob!.arrayBuffer());
    expect(entry.name).toBe('backup.tar');
    expect(bytes).toEqual(inner);
    expect(await shown(entry.name, bytes)).toEqual(['dir/data.csv (3)']);
  });
});

describe('messages', () => {
  it.each([
    [{ code: 'method', method: 12 } as const, 'Método de compresión no compatible (12, bzip2): no extraído.'],
    [{ code: 'method', method: 77 } as const, 'Método de compresión no compatible (77): no extraído.'],
    [{ code: 'encrypted' } as const, 'Cifrado con contraseña: no extraído.'],
    [{ code: 'crc' } as const, 'Datos dañados (el CRC no coincide): no extraído.'],
    [{ code: 'damaged', detail: 'invalid block type' } as const, 'Datos dañados (invalid block type): no extraído.'],
  ])('%j reads %s', (problem, text) => {
    expect(problemText(problem, t)).toBe(text);
  });

  it.each([
    [new ArchiveFailure('limit'), 'Error: The extracted content exceeds 1 GB; extraction stopped.'],
    [new ArchiveFailure('damaged', 'no ZIP central directory'), 'Error: Damaged or unreadable archive: no ZIP central directory'],
    [new ArchiveFailure('cancelled'), 'Error: Extraction cancelled.'],
    [new Error('Archive worker failed'), 'Error: Archive worker failed'],
  ])('%s becomes one row', (failure, label) => {
    expect(failureRow(failure, en)).toEqual({ label, size: 0 });
  });

  it('only rows with bytes are saved by "Descargar todo", in list order', async () => {
    const entries = await extractArchive(new Blob([zipSync({ 'a.txt': enc.encode('a'), '../b.txt': enc.encode('b'), 'c.txt': new Uint8Array() })]), 'x.zip');
    expect(savable(entryRows(entries, t)).map((e) => e.name)).toEqual(['a.txt', 'c.txt']);
  });

  it('"Descargar todo" in a browser packs every entry under its full path into one ZIP named after the archive', async () => {
    const source = { 'pkg/a.txt': enc.encode('a'), 'pkg/sub/b.txt': enc.encode('bb'), 'vacío.txt': new Uint8Array(), '../c.txt': enc.encode('c') };
    const entries = savable(entryRows(await extractArchive(new Blob([zipSync(source)]), 'x.zip'), t));
    const bundle = unzipSync(new Uint8Array(await (await createZip(bundleInputs(entries), 0)).arrayBuffer()));
    expect(Object.keys(bundle)).toEqual(['pkg/a.txt', 'pkg/sub/b.txt', 'vacío.txt']);
    expect(new TextDecoder().decode(bundle['pkg/sub/b.txt'])).toBe('bb');
    expect([bundleName('paquete-1.0.whl', t), bundleName('copia.tar.gz', en)]).toEqual(['paquete-1.0-extraido.zip', 'copia.tar-extracted.zip']);
  });
});

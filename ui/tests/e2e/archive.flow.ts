import { writeFileSync } from 'node:fs';
import { basename } from 'node:path';
import { fixture, fixtures, run, sha, unzipEntries, WHEEL } from './archive-fixtures';
import { engine, expect, scaled, test, type Driver } from './driver';

const rows = (d: Driver) => d.css('.zelto-unzip-row');
const rowNames = (d: Driver) => d.css('.zelto-unzip-row-name').allTexts();
/** Saved names without the " (n)" the desktop host adds to repeated names. */
const plainName = (name: string) => name.replace(/ \(\d+\)(?=\.[^.]*$|$)/, '');

async function extract(d: Driver, path: string) {
  await d.css('.zelto-unzip-drop input[type=file]').setFiles([path]);
  await d.css('.zelto-unzip-file-name').waitText(basename(path));
  await d.css('#unzip-extract').click();
  await d.css('.zelto-unzip-result').waitVisible({ timeout: scaled(60_000) });
  await d.css('#unzip-extract').waitEnabled();
}

/** Each row as "path" or "path ⚠ problem". */
async function listing(d: Driver): Promise<string[]> {
  return d.css('.zelto-unzip-row').evaluate(() =>
    Array.from(document.querySelectorAll('.zelto-unzip-row'), (row) => {
      const name = row.querySelector('.zelto-unzip-row-name')?.textContent ?? '';
      const problem = row.querySelector('.zelto-unzip-row-problem')?.textContent;
      return problem ? `${name} ${problem}` : name;
    }),
  );
}

test.describe('decompressor', () => {
  test.describe.configure({ timeout: scaled(120_000) });

  test('a real wheel lists every entry with its full path, empty files included, and saves bytes equal to unzip', async ({ d }) => {
    const expected = unzipEntries(WHEEL);
    await d.open('/web/#/herramienta/descomprimir');
    await extract(d, WHEEL);
    await rows(d).waitCount(expected.length, { timeout: scaled(30_000) });
    expect(await rowNames(d)).toEqual(expected.map((e) => e.path));
    await d.css('.zelto-unzip-count').waitText(`(${expected.length} archivos)`);
    const empty = expected.findIndex((e) => e.bytes.length === 0);
    expect(empty).toBeGreaterThanOrEqual(0);
    expect(await rows(d).nth(empty).css('.zelto-unzip-row-size').textContent()).toBe('0 B');
    await d.screenshot('decompressor-wheel');

    // One entry through its own button: the last part of its path, the bytes unzip gives.
    const pick = expected.findIndex((e) => e.path.endsWith('/__main__.py'));
    await rows(d).nth(pick).css('.zelto-unzip-download').click();
    const [saved] = await d.waitSaved(1);
    expect(saved.name).toBe('__main__.py');
    expect(saved.bytes.equals(run('unzip', ['-p', WHEEL, expected[pick].path]))).toBe(true);
  });

  test('"Descargar todo" saves all 500 entries of the wheel: one by one in the desktop app, as one ZIP in a browser', async ({ d }) => {
    test.setTimeout(scaled(300_000));
    const expected = unzipEntries(WHEEL);
    expect(expected).toHaveLength(500);
    await d.open('/web/#/herramienta/descomprimir');
    await extract(d, WHEEL);
    const key = (name: string, bytes: Buffer) => `${name} ${sha(bytes)}`;
    if (engine === 'chromium') {
      // A browser holds back most of a burst of downloads: it gets one ZIP, which says so beforehand.
      await d.css('.zelto-unzip-bundle-note').waitText(/en un ZIP\.$/);
      await d.screenshot('decompressor-bundle-note');
      await d.css('#unzip-download-all').click();
      const [bundle] = await d.waitSaved(1, { timeout: scaled(120_000) });
      expect(bundle.name).toBe(`${basename(WHEEL).replace(/\.whl$/, '')}-extraido.zip`);
      writeFileSync(fixture('todo.zip'), bundle.bytes);
      const packed = unzipEntries(fixture('todo.zip'));
      expect(packed.map((e) => key(e.path, e.bytes))).toEqual(expected.map((e) => key(e.path, e.bytes)));
      await d.css('#unzip-download-all').waitText('Descargar todo');
      return;
    }
    expect(await d.css('.zelto-unzip-bundle-note').count()).toBe(0);
    await d.css('#unzip-download-all').click();
    const saved = await d.waitSaved(500, { timeout: scaled(240_000) });
    await d.css('#unzip-download-all').waitText('Descargar todo', { timeout: scaled(30_000) });
    expect(saved.map((s) => key(plainName(s.name), s.bytes)).sort()).toEqual(expected.map((e) => key(basename(e.path), e.bytes)).sort());
  });

  test('names beyond ASCII, encrypted, bzip2 and damaged entries: each problem on its own row, the rest extracts', async ({ d }) => {
    await d.open('/web/#/herramienta/descomprimir');
    await extract(d, fixtures.names());
    expect(await rowNames(d)).toEqual(['año.txt', 'ñandú/über.txt']);
    await rows(d).nth(1).css('.zelto-unzip-download').click();
    const [uber] = await d.waitSaved(1);
    expect([uber.name, uber.bytes.toString()]).toEqual(['über.txt', 'über\n']);

    await extract(d, fixtures.encrypted());
    expect(await listing(d)).toEqual(['secreto.txt ⚠ Cifrado con contraseña: no extraído.', 'publico.txt']);

    await extract(d, fixtures.bzip2());
    expect(await listing(d)).toEqual(['texto.txt ⚠ Método de compresión no compatible (12, bzip2): no extraído.', 'publico.txt']);

    await extract(d, fixtures.damaged());
    expect(await listing(d)).toEqual(['bien.txt', 'mal.txt ⚠ Datos dañados (el CRC no coincide): no extraído.']);
    await d.screenshot('decompressor-problems');
    await rows(d).first().css('.zelto-unzip-download').click();
    const saved = await d.waitSaved(2);
    expect(saved[1].bytes.toString()).toBe('intact\n');

    await extract(d, fixtures.evil());
    expect(await listing(d)).toEqual(['../evil.txt ⚠ Ruta insegura: no extraído.', 'docs/readme.txt']);
  });

  test('a 1.1 GB bomb stops with its message, keeps the file, and the next archive extracts', async ({ d }) => {
    test.setTimeout(scaled(240_000));
    d.expectConsoleErrors(/Extraction failed/);
    const bomb = fixtures.bomb();
    await d.open('/web/#/herramienta/descomprimir');
    await extract(d, bomb);
    expect(await listing(d)).toEqual(['Error: El contenido descomprimido supera 1 GB; se ha detenido la extracción.']);
    await d.css('.zelto-unzip-count').waitText('(0 archivos)');
    await d.css('.zelto-unzip-file-name').waitText('bomba.zip');
    await d.screenshot('decompressor-bomb');

    await extract(d, fixtures.names());
    expect(await rowNames(d)).toEqual(['año.txt', 'ñandú/über.txt']);
  });

  test('GZ: concatenated members, an upper-case extension, and a .tar.gz giving its .tar', async ({ d }) => {
    fixtures.tar();
    await d.open('/web/#/herramienta/descomprimir');
    await extract(d, fixtures.concatenated());
    expect(await rowNames(d)).toEqual(['partes.csv']);
    await d.css('.zelto-unzip-result-head h3').waitText('Extraído (1 archivo)');
    await d.css('.zelto-unzip-download').click();
    const [csv] = await d.waitSaved(1);
    expect([csv.name, csv.bytes.toString()]).toEqual(['partes.csv', 'a,b\n1,2\n3,4\n']);

    await extract(d, fixtures.upperGz());
    expect(await rowNames(d)).toEqual(['DATA']);

    await extract(d, fixture('archive.tar.gz'));
    expect(await rowNames(d)).toEqual(['archive.tar']);
    await d.css('.zelto-unzip-download').click();
    const saved = await d.waitSaved(2);
    expect(saved[1].bytes.equals(run('gzip', ['-dc', fixture('archive.tar.gz')]))).toBe(true);
  });

  test('a TAR is listed like a ZIP, empty files included; any other file is refused naming ZIP, GZ and TAR', async ({ d }) => {
    d.expectConsoleErrors(/Extraction failed/);
    await d.open('/web/#/herramienta/descomprimir');
    await extract(d, fixtures.text());
    expect(await listing(d)).toEqual(['Error: Formato no reconocido. Usa un archivo ZIP, GZ o TAR.']);

    await extract(d, fixtures.tar());
    expect((await rowNames(d)).sort()).toEqual(['carpeta/sub/dos.csv', 'carpeta/uno.txt', 'carpeta/vacío.txt']);
    await d.css('#unzip-download-all').click();
    const saved = await d.waitSaved(3);
    const byName = Object.fromEntries(saved.map((s) => [s.name, s.bytes.toString()]));
    expect(byName).toEqual({ 'dos.csv': 'x,y\n1,2\n', 'uno.txt': 'uno\n', 'vacío.txt': '' });
  });
});

test.describe('ZIP compressor', () => {
  test('two a.txt and a file from 1970 make an archive unzip accepts, with both a.txt kept', async ({ d }) => {
    await d.open('/web/#/herramienta/comprimir');
    // Files made in the page: a file upload through WebDriver arrives with the time of the upload, not its own.
    const files = [['a.txt', 'first a\n', Date.UTC(2024, 0, 15)], ['a.txt', 'second a\n', Date.UTC(2024, 0, 16)], ['viejo.txt', 'from 1970\n', Date.UTC(1970, 0, 2)]];
    await d.css('.zelto-zip-drop input[type=file]').evaluate((input, list) => {
      const transfer = new DataTransfer();
      for (const [name, text, time] of list) transfer.items.add(new File([text as string], name as string, { lastModified: time as number }));
      (input as HTMLInputElement).files = transfer.files;
      input.dispatchEvent(new Event('change', { bubbles: true }));
    }, files);
    await d.css('.zelto-zip-file-name').waitText(['a.txt', 'a.txt', 'viejo.txt']);
    await d.css('#zip-create').waitText('Crear ZIP (3)');
    await d.css('#zip-name').fill('paquete');
    await d.css('#zip-create').click();
    await d.css('.zelto-zip-result-name').waitText('paquete.zip', { timeout: scaled(30_000) });
    await d.screenshot('compressor-result');
    await d.css('#zip-download').click();
    const [zip] = await d.waitSaved(1);
    expect(zip.name).toBe('paquete.zip');
    const path = fixture('out-paquete.zip');
    writeFileSync(path, zip.bytes);
    expect(run('unzip', ['-t', path]).toString()).toContain('No errors detected');
    const entries = Object.fromEntries(unzipEntries(path).map((e) => [e.path, e.bytes.toString()]));
    expect(entries).toEqual({ 'a.txt': 'first a\n', 'a (1).txt': 'second a\n', 'viejo.txt': 'from 1970\n' });
    expect(run('zipinfo', ['-T', path, 'viejo.txt']).toString()).toMatch(/1980010[12]\./);
  });

  test('level 0 stores: no saving; removing a file updates the count', async ({ d }) => {
    await d.open('/web/#/herramienta/comprimir');
    await d.css('.zelto-zip-drop input[type=file]').setFiles([{ name: 'datos.txt', bytes: 'abc'.repeat(1000) }, { name: 'extra.txt', bytes: 'x' }]);
    await d.css('.zelto-zip-remove').last().click();
    await d.css('#zip-create').waitText('Crear ZIP (1)');
    await d.css('#zip-level').fill('0');
    await d.css('label[for=zip-level] .zelto-range-value').waitText('0');
    await d.css('#zip-create').click();
    await d.css('.zelto-zip-result-size').waitText(/\(-\d+% menos\)$/);
    await d.css('#zip-download').click();
    const [zip] = await d.waitSaved(1);
    expect(zip.name).toBe('archivo.zip');
    expect(zip.bytes.readUInt16LE(8)).toBe(0); // method: stored
  });
});

test.describe('ZIP compressor, long work', () => {
  test('shows progress, cancels, keeps the list, and the next run finishes', async ({ d }) => {
    test.setTimeout(scaled(120_000));
    const big = fixture('ruido.bin');
    writeFileSync(big, run('head', ['-c', String(48 * 1024 * 1024), '/dev/urandom']));
    await d.open('/web/#/herramienta/comprimir');
    writeFileSync(fixture('nota.txt'), 'nota');
    await d.css('.zelto-zip-drop input[type=file]').setFiles([big, fixture('nota.txt')]);
    await d.css('#zip-level').fill('9');
    await d.css('#zip-create').click();
    await d.css('.zelto-zip-progress').waitVisible();
    await d.css('#zip-create').waitText('Comprimiendo…');
    await d.css('#zip-cancel').click();
    await d.css('.zelto-zip-error').waitText('⚠ Compresión cancelada.', { timeout: scaled(30_000) });
    await d.css('.zelto-zip-file-name').waitText(['ruido.bin', 'nota.txt']);
    expect((await d.saved()).length).toBe(0);

    await d.css('.zelto-zip-remove').first().click();
    await d.css('#zip-create').click();
    await d.css('.zelto-zip-result-name').waitText('archivo.zip', { timeout: scaled(30_000) });
    await d.css('.zelto-zip-error').waitCount(0);
  });
});

test.describe('archives reach the decompressor', () => {
  test('an archive dropped on the home page opens the decompressor with it loaded', async ({ d }) => {
    fixtures.tar();
    await d.open('/web/');
    await d.dropFromOutside(fixture('archive.tar.gz'), { x: 640, y: 400 });
    await d.css('.zelto-unzip-file-name').waitText('archive.tar.gz', { timeout: scaled(20_000) });
    await d.css('#unzip-extract').click();
    await d.css('.zelto-unzip-row-name').waitText(['archive.tar'], { timeout: scaled(30_000) });
  });

  test('a Python wheel dropped on the home page opens the decompressor, which unpacks it', async ({ d }) => {
    const expected = unzipEntries(WHEEL);
    await d.open('/web/');
    await d.dropFromOutside(WHEEL, { x: 640, y: 400 });
    await d.css('.zelto-unzip-file-name').waitText(basename(WHEEL), { timeout: scaled(20_000) });
    await d.css('#unzip-extract').click();
    await rows(d).waitCount(expected.length, { timeout: scaled(30_000) });
    expect(await rowNames(d)).toEqual(expected.map((e) => e.path));
  });

  test('the static tool page in English extracts a ZIP inside its island', async ({ d }) => {
    await d.open('/herramientas/descompresor/en.html');
    await d.css('.zelto-unzip-drop input[type=file]').setFiles([fixtures.names()]);
    await d.css('#unzip-extract').click();
    await d.css('.zelto-unzip-row-name').waitText(['año.txt', 'ñandú/über.txt'], { timeout: scaled(30_000) });
    await d.css('.zelto-unzip-count').waitText('(2 files)');
    await d.css('#unzip-download-all').waitText('Download all');
    await d.screenshot('decompressor-static-en');
  });
});


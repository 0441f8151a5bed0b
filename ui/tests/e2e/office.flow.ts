import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { expect, scaled, test, type Driver } from './driver';

// Office files made by Debian tools: pandoc for DOCX, openpyxl for XLSX (1900 and 1904 date systems), xlwt for XLS.
const dir = mkdtempSync(join(tmpdir(), 'zelto-office-e2e-'));
const fixture = (name: string) => join(dir, name);
const python = (script: string) => execFileSync('/usr/bin/python3', ['-c', script], { cwd: dir, stdio: ['ignore', 'pipe', 'pipe'] });

writeFileSync(fixture('informe.md'), '# Informe\n\nTexto con **negrita** y ñandú.\n\n```\ngit checkout master\ngit branch -m master main\n```\n\n- leche\n- pan\n\n1. uno\n2. dos\n');
execFileSync('pandoc', ['-o', fixture('informe.docx'), fixture('informe.md')]);
python(`
import datetime, openpyxl, xlwt
for name, epoch in (('ventas.xlsx', None), ('mac.xlsx', openpyxl.utils.datetime.CALENDAR_MAC_1904)):
    wb = openpyxl.Workbook()
    if epoch: wb.epoch = epoch
    ws = wb.active; ws.title = 'Ventas'
    ws.append(['Name', 'Name', None, 'Fecha', 'Hora'])
    ws.append(['Ana, B', 'x;y', 3, datetime.date(2024, 1, 15), datetime.datetime(2024, 3, 1, 13, 45)])
    wb.create_sheet('Resumen').append(['total', 42])
    wb.create_sheet('Notas').append(['nota'])
    wb.active = 2
    wb.save(name)
book = xlwt.Workbook(); sheet = book.add_sheet('Hoja')
sheet.write(0, 0, 'Fecha'); sheet.write(1, 0, datetime.datetime(2024, 1, 15), xlwt.easyxf(num_format_str='YYYY-MM-DD'))
sheet.write(0, 1, 'Cuando'); sheet.write(1, 1, datetime.datetime(2024, 3, 1, 13, 45), xlwt.easyxf(num_format_str='YYYY-MM-DD HH:MM'))
book.save('viejo.xls')
# One cell at the grid's far corner, the whole grid declared as the sheet's range.
import re, zipfile
wb = openpyxl.Workbook(); wb.active['XFD1048576'] = 'lejos'; wb.save('esquina-tmp.xlsx')
with zipfile.ZipFile('esquina-tmp.xlsx') as src, zipfile.ZipFile('esquina.xlsx', 'w') as out:
    for item in src.infolist():
        data = src.read(item.filename)
        if item.filename == 'xl/worksheets/sheet1.xml':
            data = re.sub(rb'<dimension ref="[^"]*"/>', b'<dimension ref="A1:XFD1048576"/>', data)
        out.writestr(item, data)
`);
// An encrypted OOXML file is an OLE compound file: what a password-protected DOCX starts with.
writeFileSync(fixture('protegido.docx'), Buffer.concat([Buffer.from('d0cf11e0a1b11ae1', 'hex'), Buffer.alloc(4096)]));
// A text file renamed to .docx: no ZIP container at all.
writeFileSync(fixture('renombrado.docx'), 'Solo unas notas, no un documento.\n'.repeat(4));
writeFileSync(fixture('vacío.xlsx'), '');
writeFileSync(fixture('carta.doc'), Buffer.concat([Buffer.from('d0cf11e0a1b11ae1', 'hex'), Buffer.alloc(512)]));

const input = (d: Driver) => d.css('.zelto-office-drop input[type=file]');

async function load(d: Driver, name: string) {
  const remove = d.css('.zelto-office-remove');
  if (await remove.isVisible()) await remove.click();
  await input(d).setFiles([fixture(name)]);
  await d.css('.zelto-office-file-name').waitText(basename(name));
}

async function convert(d: Driver, target: string): Promise<string> {
  await d.css(`.zelto-office-target[data-target="${target}"]`).click();
  await d.css('.zelto-office-download').waitVisible({ timeout: scaled(30_000) });
  return d.css('.zelto-office-output').value();
}

async function save(d: Driver) {
  const before = (await d.saved()).length;
  await d.css('.zelto-office-download').click();
  return (await d.waitSaved(before + 1)).at(-1)!;
}

test.describe('office converter', () => {
  test.describe.configure({ timeout: scaled(90_000) });

  test('a DOCX becomes HTML with its formatting and plain text', async ({ d }) => {
    await d.open('/web/#/conversor/oficina');
    await load(d, 'informe.docx');
    await d.css('.zelto-office-target').waitText(['HTMLPágina web con formato', 'TXTTexto plano sin formato']);
    const html = await convert(d, 'html');
    expect(html).toContain('<strong>negrita</strong>');
    expect(html).toContain('ñandú');
    await d.screenshot('office-docx-html');
    const saved = await save(d);
    expect([saved.name, saved.bytes.toString()]).toEqual(['informe.html', html]);
    // Plain text keeps the code block's lines apart and the list items with their markers.
    expect(await convert(d, 'txt')).toBe('Informe\n\nTexto con negrita y ñandú.\n\ngit checkout master\ngit branch -m master main\n\n- leche\n- pan\n\n1. uno\n2. dos\n\n');
  });

  test('an XLSX sheet becomes CSV and JSON with ISO dates; another sheet is chosen by its chip', async ({ d }) => {
    await d.open('/web/#/conversor/oficina');
    await load(d, 'ventas.xlsx');
    await d.css('.zelto-office-sheet').waitText(['Ventas', 'Resumen', 'Notas']);
    await d.css('.zelto-office-sheet.active').waitText('Ventas'); // the first sheet, though the third was active
    expect(await convert(d, 'csv')).toBe('Name,Name,,Fecha,Hora\n"Ana, B",x;y,3,2024-01-15,2024-03-01T13:45:00');
    expect(JSON.parse(await convert(d, 'json'))).toEqual([{ Name: 'Ana, B', Name_1: 'x;y', __EMPTY: 3, Fecha: '2024-01-15', Hora: '2024-03-01T13:45:00' }]);
    expect((await save(d)).name).toBe('ventas.json');
    await d.css('.zelto-office-sheet').nth(1).click();
    await d.css('.zelto-office-result-name').waitText('ventas-Resumen.json', { timeout: scaled(30_000) });
    expect(JSON.parse(await d.css('.zelto-office-output').value())).toEqual([]);
    await d.css('.zelto-office-target[data-target="csv"]').click();
    await d.css('.zelto-office-output').waitValue('total,42', { timeout: scaled(30_000) });
    await d.screenshot('office-xlsx-sheets');
    expect((await save(d)).name).toBe('ventas-Resumen.csv');
  });

  test('dates of a 1904 workbook and of an XLS come out as the same ISO text', async ({ d }) => {
    await d.open('/web/#/conversor/oficina');
    await load(d, 'mac.xlsx');
    expect((await convert(d, 'csv')).split('\n')[1]).toBe('"Ana, B",x;y,3,2024-01-15,2024-03-01T13:45:00');
    await load(d, 'viejo.xls');
    expect(JSON.parse(await convert(d, 'json'))).toEqual([{ Fecha: '2024-01-15', Cuando: '2024-03-01T13:45:00' }]);
  });

  test('a password-protected DOCX, a renamed text file, a .doc, an empty file and a whole-grid sheet: our messages, the file kept, the next attempt works', async ({ d }) => {
    d.expectConsoleErrors(/Office conversion failed/);
    await d.open('/web/#/conversor/oficina');
    await load(d, 'protegido.docx');
    await d.css('.zelto-office-target[data-target="html"]').click();
    await d.css('.zelto-office-error').waitText('⚠ El documento está protegido con contraseña.', { timeout: scaled(30_000) });
    await d.css('.zelto-office-file-name').waitText('protegido.docx');
    await d.screenshot('office-password');

    await load(d, 'renombrado.docx');
    await d.css('.zelto-office-target[data-target="txt"]').click();
    await d.css('.zelto-office-error').waitText('⚠ El archivo no es un documento de Office válido o está dañado.', { timeout: scaled(30_000) });
    expect(await d.css('.zelto-office-error-detail').count()).toBe(0);

    await d.css('.zelto-office-remove').click();
    await input(d).setFiles([fixture('carta.doc')]);
    await d.css('.zelto-office-error').waitText('⚠ Formato no soportado. Sube un DOCX o XLSX.');
    await load(d, 'vacío.xlsx');
    await d.css('.zelto-office-error').waitText('⚠ El archivo está vacío (0 bytes).', { timeout: scaled(30_000) });
    // A sheet declaring the whole grid for one cell converts at once: the cells are walked, not the range.
    await load(d, 'esquina.xlsx');
    expect(await convert(d, 'csv')).toBe('lejos');
    await load(d, 'informe.docx');
    await d.css('.zelto-office-error').waitCount(0);
    expect(await convert(d, 'txt')).toContain('Texto con negrita');
  });
});

test.describe('office files reach the converter', () => {
  test('an XLS dropped on the home page opens the office converter with it loaded', async ({ d }) => {
    await d.open('/web/');
    await d.dropFromOutside(fixture('viejo.xls'), { x: 640, y: 400 });
    await d.css('.zelto-office-file-name').waitText('viejo.xls', { timeout: scaled(20_000) });
    expect(await convert(d, 'csv')).toBe('Fecha,Cuando\n2024-01-15,2024-03-01T13:45:00');
  });

  test('the dedicated XLSX to CSV page converts in English', async ({ d }) => {
    await d.open('/convertir/xlsx-a-csv/en.html');
    await input(d).setFiles([fixture('ventas.xlsx')]);
    await d.css('.zelto-office-sheet').waitText(['Ventas', 'Resumen', 'Notas']);
    expect((await convert(d, 'csv')).split('\n')[0]).toBe('Name,Name,,Fecha,Hora');
    await d.css('.zelto-office-copy').waitText('Copy');
    await d.css('.zelto-office-download').waitText('Download');
    await d.screenshot('office-pair-page-en');
  });
});


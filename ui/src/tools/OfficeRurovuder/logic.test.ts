import { utils, write, SSF } from '@e965/xlsx';
import { strToU8, zipSync } from 'fflate';
import { describe, expect, it } from 'vitest';
import { OfficeFailure, convertDocx, convertSheet, isoFromSerial, officeFailureCode, readWorkbook } from '../../engines/office/convert';
import { officeSource, resultFileName, resultMimeType, TARGETS } from './logic';

const w = 'xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"';
const SIMPLE_BODY = '<w:p><w:r><w:t xml:space="preserve">Hola </w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>mundo</w:t></w:r></w:p>'
  + '<w:tbl><w:tr><w:tc><w:p><w:r><w:t>A1</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>B1</w:t></w:r></w:p></w:tc></w:tr></w:tbl>';

/** The smallest DOCX a word processor opens (by default one paragraph with a bold run, one table). */
function docx(body = SIMPLE_BODY, parts: Record<string, string> = {}): Uint8Array {
  return zipSync({
    ...Object.fromEntries(Object.entries(parts).map(([name, xml]) => [name, strToU8(xml)])),
    '[Content_Types].xml': strToU8('<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
      + '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
      + '<Default Extension="xml" ContentType="application/xml"/>'
      + '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>'),
    '_rels/.rels': strToU8('<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
      + '<Relationship Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>'),
    'word/document.xml': strToU8(`<?xml version="1.0"?><w:document ${w}><w:body>${body}</w:body></w:document>`),
  });
}

/** A workbook with three sheets, the second active, date and date-time cells in the first. */
function workbook(date1904 = false): Uint8Array {
  const book = utils.book_new();
  const serial = (y: number, m: number, d: number, h = 0, min = 0) => {
    const base = date1904 ? Date.UTC(1904, 0, 1) : Date.UTC(1899, 11, 30);
    return (Date.UTC(y, m - 1, d, h, min) - base) / 86400000;
  };
  const first = utils.aoa_to_sheet([
    ['Name', 'Name', null, 'Fecha', 'Hora', 'Nota'],
    ['Ana, B', 'x;y', 3, serial(2024, 1, 15), serial(2024, 3, 1, 13, 45), 'dice "hola"'],
    [],
    ['Luis', true, null, null, null, null],
  ]);
  first.D2.z = 'yyyy-mm-dd';
  first.E2.z = 'dd/mm/yyyy hh:mm';
  utils.book_append_sheet(book, first, 'Ventas');
  utils.book_append_sheet(book, utils.aoa_to_sheet([['k'], [1]]), 'Otra');
  utils.book_append_sheet(book, utils.aoa_to_sheet([['z']]), 'Tercera');
  book.Workbook = { WBProps: { date1904 }, Views: [{ activeTab: 1 } as never] };
  return write(book, { type: 'array', bookType: 'xlsx' }) as Uint8Array;
}

describe('sources and results', () => {
  it.each([
    ['informe.docx', 'docx'],
    ['LIBRO.XLSX', 'xlsx'],
    ['viejo.xls', 'xls'],
    ['carta.doc', undefined],
    ['docx', undefined],
    ['tabla.csv', undefined],
  ])('%s → %s', (name, source) => {
    expect(officeSource(name)).toBe(source);
  });

  it('offers html and txt for documents, csv and json for workbooks', () => {
    expect(Object.fromEntries(Object.entries(TARGETS).map(([k, v]) => [k, v.map((x) => x.target)]))).toEqual({
      docx: ['html', 'txt'], xlsx: ['csv', 'json'], xls: ['csv', 'json'],
    });
  });

  it.each([
    ['libro.xlsx', 'csv', 'Ventas', 'Ventas', 'libro.csv', 'text/plain'],
    ['libro.xlsx', 'json', 'Otra', 'Ventas', 'libro-Otra.json', 'application/json'],
    ['libro.v2.xls', 'csv', 'Q1: "total"', 'Ventas', 'libro.v2-Q1_ _total_.csv', 'text/plain'],
    ['informe.docx', 'html', undefined, undefined, 'informe.html', 'text/html'],
  ] as const)('%s as %s of sheet %s gives %s (%s)', (file, target, sheet, first, name, mime) => {
    expect(resultFileName(file, target, sheet, first)).toBe(name);
    expect(resultMimeType(target)).toBe(mime);
  });
});

describe('documents', { timeout: 30_000 }, () => {
  it('converts to HTML with its formatting and to plain text', async () => {
    expect(await convertDocx(docx(), 'html')).toBe('<p>Hola <strong>mundo</strong></p><table><tr><td><p>A1</p></td><td><p>B1</p></td></tr></table>');
    expect((await convertDocx(docx(), 'txt')).trim().split(/\n+/)).toEqual(['Hola mundo', 'A1', 'B1']);
  });

  it('keeps line breaks and code lines, and writes list items with their markers', async () => {
    const run = (text: string) => `<w:r><w:t xml:space="preserve">${text}</w:t></w:r>`;
    const para = (inner: string, props = '') => `<w:p>${props ? `<w:pPr>${props}</w:pPr>` : ''}${inner}</w:p>`;
    const item = (numId: number, level: number, text: string) => para(run(text), `<w:numPr><w:ilvl w:val="${level}"/><w:numId w:val="${numId}"/></w:numPr>`);
    const style = (id: string) => `<w:pStyle w:val="${id}"/>`;
    const body = [
      para(run('Pasos:')),
      // One code paragraph with line breaks (as pandoc writes it), then code written one paragraph per line.
      para(`${run('git checkout master')}<w:r><w:br/></w:r>${run('git branch -m master main')}<w:r><w:br/><w:t>git fetch</w:t></w:r>`, style('SourceCode')),
      para(run('npm ci'), style('Preformatted')),
      para(run('npm test'), style('Preformatted')),
      item(1, 0, 'leche'),
      item(1, 1, 'entera'),
      item(1, 0, 'pan'),
      item(3, 0, 'otra lista'),
      para(run('Luego:')),
      item(2, 0, 'uno'),
      item(2, 1, 'uno punto uno'),
      item(2, 1, 'uno punto dos'),
      item(2, 0, 'dos'),
    ].join('');
    const lvl = (level: number, format: string) => `<w:lvl w:ilvl="${level}"><w:numFmt w:val="${format}"/></w:lvl>`;
    const parts = {
      'word/styles.xml': `<?xml version="1.0"?><w:styles ${w}>`
        + `<w:style w:type="paragraph" w:styleId="SourceCode"><w:name w:val="Source Code"/></w:style>`
        + `<w:style w:type="paragraph" w:styleId="Preformatted"><w:name w:val="Preformatted Text"/></w:style></w:styles>`,
      'word/numbering.xml': `<?xml version="1.0"?><w:numbering ${w}>`
        + `<w:abstractNum w:abstractNumId="10">${lvl(0, 'bullet')}${lvl(1, 'bullet')}</w:abstractNum>`
        + `<w:abstractNum w:abstractNumId="20">${lvl(0, 'decimal')}${lvl(1, 'decimal')}</w:abstractNum>`
        + `<w:abstractNum w:abstractNumId="30">${lvl(0, 'bullet')}</w:abstractNum>`
        + '<w:num w:numId="1"><w:abstractNumId w:val="10"/></w:num><w:num w:numId="2"><w:abstractNumId w:val="20"/></w:num>'
        + '<w:num w:numId="3"><w:abstractNumId w:val="30"/></w:num></w:numbering>',
    };
    expect(await convertDocx(docx(body, parts), 'txt')).toBe([
      'Pasos:',
      '',
      'git checkout master\ngit branch -m master main\ngit fetch',
      'npm ci\nnpm test',
      '',
      '- leche\n  - entera\n- pan',
      '',
      '- otra lista',
      '',
      'Luego:',
      '',
      '1. uno\n  1. uno punto uno\n  2. uno punto dos\n2. dos',
      '',
      '',
    ].join('\n'));
  });

  it('says so when the DOCX is a password-protected container', async () => {
    const protectedFile = new Uint8Array([0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1, ...new Uint8Array(504)]);
    const failure = await convertDocx(protectedFile, 'txt').catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(OfficeFailure);
    expect(officeFailureCode(failure)).toBe('password');
  });

  it.each([
    ['a renamed text file', new TextEncoder().encode('not a document\n'.repeat(4))],
    ['a ZIP cut short', docx().slice(0, 200)],
    ['a ZIP without a document part', zipSync({ 'notes.txt': strToU8('hola') })],
  ])('words %s as no Office document instead of the library\'s text', async (_, bytes) => {
    const failure = await convertDocx(bytes, 'txt').catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(Error);
    expect(officeFailureCode(failure)).toBe('unreadable');
  });

  it('refuses a file without a byte as empty, document or workbook', async () => {
    for (const read of [() => convertDocx(new Uint8Array(), 'txt'), () => readWorkbook(new Uint8Array())]) {
      expect(officeFailureCode(await read().catch((error: unknown) => error))).toBe('empty');
    }
  });

  it('leaves other failures to the library\'s own message', () => {
    expect(officeFailureCode(new Error('Sheet not found: Q1'))).toBeUndefined();
  });
});

describe('workbooks', () => {
  it('lists sheets in workbook order whatever sheet was active', async () => {
    expect((await readWorkbook(workbook())).SheetNames).toEqual(['Ventas', 'Otra', 'Tercera']);
  });

  it.each([false, true])('writes dates as ISO text in CSV (1904 system: %s), quoting only what needs it', async (date1904) => {
    const book = await readWorkbook(workbook(date1904));
    expect(await convertSheet(book, 'Ventas', 'csv')).toBe(
      'Name,Name,,Fecha,Hora,Nota\n"Ana, B",x;y,3,2024-01-15,2024-03-01T13:45:00,"dice ""hola"""\n,,,,,\nLuis,TRUE,,,,',
    );
  });

  it('writes JSON rows with Name_1 and __EMPTY keys, dates as ISO text, empty rows skipped', async () => {
    const rows = JSON.parse(await convertSheet(await readWorkbook(workbook(true)), 'Ventas', 'json'));
    expect(rows).toEqual([
      { Name: 'Ana, B', Name_1: 'x;y', __EMPTY: 3, Fecha: '2024-01-15', Hora: '2024-03-01T13:45:00', Nota: 'dice "hola"' },
      { Name: 'Luis', Name_1: true },
    ]);
  });

  it('walks the cells a sheet holds, not the range it declares', async () => {
    // A workbook written by hand, as a hostile one is: its one cell at the grid's far corner, the whole grid declared.
    const ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"';
    const rel = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
    const bytes = zipSync({
      '[Content_Types].xml': strToU8('<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        + '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/>'
        + '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
        + '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>'),
      '_rels/.rels': strToU8(`<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="r1" Type="${rel}/officeDocument" Target="xl/workbook.xml"/></Relationships>`),
      'xl/workbook.xml': strToU8(`<?xml version="1.0"?><workbook ${ns} xmlns:r="${rel}"><sheets><sheet name="Hoja" sheetId="1" r:id="s1"/></sheets></workbook>`),
      'xl/_rels/workbook.xml.rels': strToU8(`<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="s1" Type="${rel}/worksheet" Target="worksheets/sheet1.xml"/></Relationships>`),
      'xl/worksheets/sheet1.xml': strToU8(`<?xml version="1.0"?><worksheet ${ns}><dimension ref="A1:XFD1048576"/><sheetData>`
        + '<row r="1048576"><c r="XFD1048576" t="inlineStr"><is><t>lejos</t></is></c></row></sheetData></worksheet>'),
    });
    expect(await convertSheet(await readWorkbook(bytes), 'Hoja', 'csv')).toBe('lejos');
    expect(await convertSheet(await readWorkbook(bytes), 'Hoja', 'json')).toBe('[]');
  }, 60_000);

  it('converts another sheet on request', async () => {
    expect(await convertSheet(await readWorkbook(workbook()), 'Otra', 'json')).toBe('[\n  {\n    "k": 1\n  }\n]');
  });
});

describe('ISO text of date serials', () => {
  it.each([
    [45306, 'yyyy-mm-dd', false, '2024-01-15'],
    [43844, 'd/m/yy', true, '2024-01-15'],
    [45352.572916666664, 'yyyy-mm-dd hh:mm', false, '2024-03-01T13:45:00'],
    [45352, 'yyyy-mm-dd hh:mm', false, '2024-03-01T00:00:00'],
    [0.5729166666666666, 'h:mm', false, '13:45:00'],
    [60, 'yyyy-mm-dd', false, '1900-02-29'], // the day the 1900 system counts though it never was
    [45306, '[$-409]d "de" mmmm', false, '2024-01-15'],
  ])('%f with %s (1904: %s) → %s', (serial, format, date1904, expected) => {
    expect(isoFromSerial(serial, format, date1904, SSF.parse_date_code)).toBe(expected);
  });
});

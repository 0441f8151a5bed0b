import { describe, expect, it } from 'vitest';
import { routeForFileName } from './dropRouter';

describe('drop router', () => {
  it.each([
    // data converter: every format it reads, whatever the case
    ['config.toml', '/conversor/datos'],
    ['Cargo.TOML', '/conversor/datos'],
    ['list.tsv', '/conversor/datos'],
    ['feed.xml', '/conversor/datos'],
    ['compose.yaml', '/conversor/datos'],
    // document converter, with its aliases
    ['notes.md', '/conversor/documento'],
    ['page.htm', '/conversor/documento'],
    ['page.HTML', '/conversor/documento'],
    ['letter.rtf', '/conversor/documento'],
    ['readme.txt', '/conversor/documento'],
    // office converter, the old binary workbook too
    ['report.docx', '/conversor/oficina'],
    ['ledger.xls', '/conversor/oficina'],
    ['ledger.XLSX', '/conversor/oficina'],
    // code formatter: the languages that have no converter of their own
    ['site.css', '/conversor/codigo'],
    ['app.js', '/conversor/codigo'],
    ['module.mjs', '/conversor/codigo'],
    ['schema.sql', '/conversor/codigo'],
    // archives
    ['backup.tgz', '/herramienta/descomprimir'],
    ['DATA.GZ', '/herramienta/descomprimir'],
    ['data.tar', '/herramienta/descomprimir'],
    ['bundle.zip', '/herramienta/descomprimir'],
    ['old.7z', '/herramienta/descomprimir'],
    // packages that are ZIP archives: unpacking them is what a drop asks for
    ['app.jar', '/herramienta/descomprimir'],
    ['site.WAR', '/herramienta/descomprimir'],
    ['numpy-2.0.0-cp312-none-any.whl', '/herramienta/descomprimir'],
    ['game.apk', '/herramienta/descomprimir'],
    // unknown kinds still land in the image converter
    ['letter.doc', '/conversor/imagen'],
    ['photo.heic', '/conversor/imagen'],
  ])('%s opens %s', (name, route) => {
    expect(routeForFileName(name)).toBe(route);
  });
});

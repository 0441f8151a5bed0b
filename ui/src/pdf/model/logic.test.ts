import { describe, expect, it } from 'vitest';
import { normaliseRotation, turnFrom } from './rotation';
import { isPdfFile, nameByReplacing, nameByStripping } from './names';
import { parsePageList } from './pageList';

describe('page lists', () => {
  it.each([
    ['5,1,3-4', 10, [1, 3, 4, 5]],
    ['1-3, 5, 7-10', 10, [1, 2, 3, 5, 7, 8, 9, 10]],
    ['0', 10, []],
    ['99', 10, []],
    ['3-1', 10, []],
    ['2.7', 10, [2]],
    ['1-3-5', 10, [1, 2, 3]],
    ['-3', 10, []],
    ['3-', 10, []],
    ['3abc', 10, [3]],
    [' 2 , 2, 2-3 ', 10, [2, 3]],
    ['1-99999999999', 3, [1, 2, 3]],
    ['', 5, []],
    ['x, y-z', 5, []],
    ['all', 3, []],
  ])('%j of %i pages selects %j', (text, count, pages) => {
    expect(parsePageList(text, count)).toEqual(pages);
  });

  it.each([
    ['all', [1, 2, 3]],
    ['todas', [1, 2, 3]],
    [' ALL', [1, 2, 3]],
    ['Todas ', [1, 2, 3]],
    ['all pages', []],
    ['2, todas', [2]],
    ['1,3', [1, 3]],
  ])('with "all" allowed, %j selects %j', (text, pages) => {
    expect(parsePageList(text, 3, { allowAll: true })).toEqual(pages);
  });
});

describe('output names', () => {
  it.each([
    ['informe.pdf', 'split', 'informe_split.pdf'],
    ['a.pdf.pdf', 'split', 'a_split.pdf.pdf'],
    ['SCAN.PDF', 'split', 'SCAN_split.pdf'],
    ['scan', 'rotated', 'scan_rotated.pdf'],
    ['scan.pdf.bak', 'split', 'scan.pdf.bak_split.pdf'],
    ['mi.pdfx.pdf', 'deleted', 'mi_deleted.pdfx.pdf'],
  ])('rule R: %s + %s → %s', (name, suffix, expected) => {
    expect(nameByReplacing(name, suffix)).toBe(expected);
  });

  it.each([
    ['SCAN.PDF', 'archive', 'pdf', 'SCAN_archive.pdf'],
    ['informe.pdf', 'imagenes', 'zip', 'informe_imagenes.zip'],
    ['a.pdf.pdf', 'texto', 'pdf', 'a.pdf_texto.pdf'],
    ['noext', 'formulario', 'pdf', 'noext_formulario.pdf'],
  ])('rule S: %s + %s → %s', (name, suffix, extension, expected) => {
    expect(nameByStripping(name, suffix, extension)).toBe(expected);
  });

  it.each([
    [{ name: 'SCAN.PDF', type: '' }, true],
    [{ name: 'scan', type: 'application/pdf' }, true],
    [{ name: 'notes.txt', type: 'text/plain' }, false],
    [{ name: 'scan.pdf.bak', type: '' }, false],
  ])('accepts %j: %s', (file, accepted) => {
    expect(isPdfFile(file)).toBe(accepted);
  });
});

describe('rotations', () => {
  it.each([
    [0, 0],
    [90, 90],
    [270, 270],
    [-90, 270],
    [-180, 180],
    [450, 90],
    [720, 0],
    [45, 0],
    [Number.NaN, 0],
  ])('a /Rotate of %d shows as %d', (raw, shown) => {
    expect(normaliseRotation(raw)).toBe(shown);
  });

  it.each([
    // The chosen angle replaces the page's own, so the preview turns by the difference.
    [270, 90, 180],
    [90, 90, 0],
    [0, 270, 270],
    [-90, 180, 270],
  ])('a page at %d set to %d turns by %d in the preview', (current, angle, turn) => {
    expect(turnFrom(current, angle)).toBe(turn);
  });
});

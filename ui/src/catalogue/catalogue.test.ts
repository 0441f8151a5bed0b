import { describe, expect, it } from 'vitest';
import { CONVERSION_PAGES, conversionPagePath, fileCategory, formatInfo, FORMAT_INFO_EN, FORMAT_INFO_ES, formatCardName } from '.';

describe('formatInfo', () => {
  it('holds 29 Spanish records and the same plus jpg in English, each complete', () => {
    expect(Object.keys(FORMAT_INFO_ES)).toHaveLength(29);
    expect(Object.keys(FORMAT_INFO_EN).sort()).toEqual([...Object.keys(FORMAT_INFO_ES), 'jpg'].sort());
    for (const table of [FORMAT_INFO_ES, FORMAT_INFO_EN]) {
      for (const record of Object.values(table)) {
        expect(record.name && record.description).toBeTruthy();
        expect(record.pros.length).toBeGreaterThanOrEqual(2);
        expect(record.cons.length).toBeGreaterThanOrEqual(1);
      }
    }
  });

  it.each([
    ['JPG', false, 'JPEG / JPG', 'El formato fotográfico más universal del mundo con compresión inteligente.'],
    ['JPG', true, 'JPEG / JPG', 'The most universal photographic format in the world with smart compression.'],
    ['tif', false, 'TIFF', 'Formato de imagen profesional de alta fidelidad usado en impresión y archivo.'],
    ['yml', true, 'YAML', 'Human-readable data serialization based on indentation, used in config.'],
    ['htm', false, 'HTML', 'Lenguaje de marcado estándar para páginas web globales.'],
  ])('%s (english %s) → %s', (ext, english, name, description) => {
    expect(formatInfo(ext, english)).toMatchObject({ name, description });
  });

  it.each(['', 'constructor', '__proto__'])('"%s" has no record', (ext) => {
    expect(formatInfo(ext)).toBeUndefined();
    expect(formatInfo(ext, true)).toBeUndefined();
  });

  it('a format card without a record shows the extension in upper case', () => {
    expect(formatCardName('toml')).toBe('TOML');
    expect(formatCardName('ini')).toBe('INI');
    expect(formatCardName('ogg')).toBe('OGG Vorbis');
  });
});

describe('conversionPagePath', () => {
  it('knows 189 dedicated pages', () => {
    expect(CONVERSION_PAGES.size).toBe(189);
  });

  it.each([
    ['jpg', 'jpg', false, undefined],
    ['png', 'jpg', false, '/convertir/png-a-jpeg/'],
    ['tif', 'png', true, '/convertir/tiff-a-png/en.html'],
    ['JPG', 'PNG', false, '/convertir/jpg-a-png/'],
    ['jpeg', 'png', false, '/convertir/jpeg-a-png/'],
    ['mp4', 'mkv', false, '/convertir/mp4-a-mkv/'],
    ['mp4', 'mp4', false, undefined],
    ['avi', 'webm', true, '/convertir/avi-a-webm/en.html'],
    ['gif', 'mp4', false, '/convertir/gif-a-mp4/'],
    ['gif', 'png', false, '/convertir/gif-a-png/'],
    ['yml', 'yaml', false, '/convertir/yml-a-yaml/'],
    ['xlsx', 'pdf', false, '/convertir/xlsx-a-pdf/'],
    ['png', 'tiff', false, undefined],
    ['', 'png', false, undefined],
    ['png', '', false, undefined],
  ])('%s → %s (english %s) = %s', (source, target, english, expected) => {
    expect(conversionPagePath(source, target, english)).toBe(expected);
  });

  it('every page names a converter', () => {
    const counts: Record<string, number> = {};
    for (const converter of CONVERSION_PAGES.values()) counts[converter] = (counts[converter] ?? 0) + 1;
    expect(counts).toEqual({ image: 53, media: 91, data: 19, doc: 20, office: 6 });
  });
});

describe('fileCategory', () => {
  it.each([
    ['clip.MOV', 'video'],
    ['notes.txt', 'code'],
    ['archive.zip', undefined],
    ['photo.JPEG', 'image'],
    ['song.m4a', 'audio'],
    ['report.final.pdf', 'doc'],
    ['png', 'image'],
    ['README', undefined],
    ['data.json', 'code'],
  ])('%s → %s', (name, category) => {
    expect(fileCategory(name)).toBe(category);
  });
});

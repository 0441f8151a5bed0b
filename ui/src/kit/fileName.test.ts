import { describe, expect, it } from 'vitest';
import { baseName, extensionOf, splitFileName, withExtension } from './fileName';

describe('file names', () => {
  it.each<[name: string, base: string, extension: string, asMp3: string]>([
    ['clip.MOV', 'clip', 'mov', 'clip.mp3'],
    ['a.tar.gz', 'a.tar', 'gz', 'a.tar.mp3'],
    ['noext', 'noext', '', 'noext.mp3'],
    ['.bashrc', '.bashrc', '', '.bashrc.mp3'],
    ['.config.json', '.config', 'json', '.config.mp3'],
    ['x.', 'x', '', 'x.mp3'],
    ['informe final.v2.PDF', 'informe final.v2', 'pdf', 'informe final.v2.mp3'],
    ['', '', '', '.mp3'],
  ])('%j', (name, base, extension, asMp3) => {
    expect(baseName(name)).toBe(base);
    expect(extensionOf(name)).toBe(extension);
    expect(withExtension(name, 'mp3')).toBe(asMp3);
  });

  it('keeps the extension as written when split', () => {
    expect(splitFileName('Foto.JPEG')).toEqual({ base: 'Foto', extension: 'JPEG' });
  });
});

import { describe, expect, it } from 'vitest';
import { describeBlockers } from './logic';

describe('describeBlockers', () => {
  it('lists names after the kind and cuts long lists', () => {
    const words = {
      kinds: { fonts: 'fuentes no incrustadas', javascript: 'JavaScript', actions: 'acciones', embeddedFiles: 'archivos', lzw: 'LZW', externalStreams: 'externos', cmyk: 'CMYK' },
      more: (n: number) => ` y ${n} más`,
    };
    const fonts = ['A', 'B', 'C', 'D', 'E', 'F', 'G'];
    expect(describeBlockers([{ kind: 'fonts', names: fonts }, { kind: 'cmyk', names: [] }], words))
      .toBe('fuentes no incrustadas (A, B, C, D, E y 2 más); CMYK');
  });
});

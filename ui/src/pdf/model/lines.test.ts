import { describe, expect, it } from 'vitest';
import { buildPageLines } from './lines';

const at = (str: string, y: number) => ({ str, transform: [1, 0, 0, 1, 50, y] });

describe('line building', () => {
  it.each([
    ['2 units apart join', [at('Pe', 700), at('gado', 702)], ['Pegado']],
    ['2.5 units apart split', [at('Uno', 700), at('Dos', 702.5)], ['Uno', 'Dos']],
    ['pieces join without a separator unless they hold one', [at('Uno', 700), at(' dos', 700), at('tres', 700)], ['Uno dostres']],
    ['lines trimmed, empty ones dropped', [at('  a  ', 700), at('   ', 650), at('b', 600)], ['a', 'b']],
    ['pieces without a position are skipped', [at('a', 700), { str: 'marked' }, at('b', 700)], ['ab']],
    ['no pieces give no lines', [], []],
  ])('%s', (_, pieces, lines) => {
    expect(buildPageLines(pieces)).toEqual(lines);
  });
});

// How the archive tool words a refusal.
import type { Blocker, BlockerKind } from '../../engines/pdf/jobs/rules/archive';

/** The words a refusal is written with. */
export interface BlockerWords {
  kinds: Record<BlockerKind, string>;
  more: (count: number) => string;
}

const MAX_NAMES = 5;

/** "fuentes no incrustadas (Helvetica, Times-Roman); JavaScript" — each blocker with up to five names. */
export function describeBlockers(blockers: Blocker[], words: BlockerWords): string {
  return blockers
    .map(({ kind, names }) => {
      if (!names.length) return words.kinds[kind];
      const shown = names.slice(0, MAX_NAMES).join(', ');
      const rest = names.length - MAX_NAMES;
      return `${words.kinds[kind]} (${shown}${rest > 0 ? words.more(rest) : ''})`;
    })
    .join('; ');
}

export type DiffKind = 'eq' | 'del' | 'add';
export interface DiffEntry {
  kind: DiffKind;
  text: string;
}
export interface DiffOptions {
  ignoreCase: boolean;
  ignoreWhitespace: boolean;
}

/** Each side is limited because the comparison table grows with the product of both line counts. */
export const MAX_DIFF_LINES = 1500;

export type DiffOutcome =
  | { status: 'empty' }
  | { status: 'tooLarge' }
  | { status: 'done'; entries: DiffEntry[]; counts: Record<DiffKind, number> };

function comparisonKey(line: string, { ignoreCase, ignoreWhitespace }: DiffOptions): string {
  const spaced = ignoreWhitespace ? line.trim().replace(/\s+/g, ' ') : line;
  return ignoreCase ? spaced.toLowerCase() : spaced;
}

/** Line diff by longest common subsequence; on a tie the deletion is listed before the addition. */
export function diffLines(textA: string, textB: string, options: DiffOptions): DiffOutcome {
  if (textA === '' && textB === '') return { status: 'empty' };
  const a = textA.split('\n');
  const b = textB.split('\n');
  if (a.length > MAX_DIFF_LINES || b.length > MAX_DIFF_LINES) return { status: 'tooLarge' };

  const keyA = a.map((l) => comparisonKey(l, options));
  const keyB = b.map((l) => comparisonKey(l, options));
  const width = b.length + 1;
  const lcs = new Uint16Array((a.length + 1) * width);
  for (let i = a.length - 1; i >= 0; i--) {
    for (let j = b.length - 1; j >= 0; j--) {
      lcs[i * width + j] =
        keyA[i] === keyB[j] ? lcs[(i + 1) * width + j + 1] + 1 : Math.max(lcs[(i + 1) * width + j], lcs[i * width + j + 1]);
    }
  }

  const entries: DiffEntry[] = [];
  let i = 0;
  let j = 0;
  while (i < a.length || j < b.length) {
    if (i < a.length && j < b.length && keyA[i] === keyB[j]) {
      entries.push({ kind: 'eq', text: a[i] });
      i++;
      j++;
    } else if (i < a.length && (j >= b.length || lcs[(i + 1) * width + j] >= lcs[i * width + j + 1])) {
      entries.push({ kind: 'del', text: a[i++] });
    } else {
      entries.push({ kind: 'add', text: b[j++] });
    }
  }
  const counts = { eq: 0, del: 0, add: 0 };
  for (const e of entries) counts[e.kind]++;
  return { status: 'done', entries, counts };
}

// A lexer for page content streams, shared by the tools that read what a page draws. Comments, string contents,
// array and dictionary brackets and inline image data are passed over, so an operator spelt inside them is never
// taken for drawing.

export type ContentToken =
  | { type: 'number'; value: number }
  /** A name, without its slash. */
  | { type: 'name'; value: string }
  /** A literal or hexadecimal string (its contents are not needed). */
  | { type: 'string' }
  /** The start of a dictionary `<<`. */
  | { type: 'dict' }
  /** Any other word: an operator, or `true`, `false`, `null`. */
  | { type: 'operator'; value: string };

const WHITE = new Set([0, 9, 10, 12, 13, 32]);
const DELIMITERS = new Set([40, 41, 60, 62, 91, 93, 123, 125, 47, 37]);
const NUMBER = /^[+-]?(\d+\.?\d*|\.\d+)$/;

/** Calls `visit` for each token of `bytes` in order. After an `ID` operator the inline image data is skipped. */
export function scanContentTokens(bytes: Uint8Array, visit: (token: ContentToken) => void): void {
  const n = bytes.length;
  const wordEnd = (from: number) => {
    let j = from;
    while (j < n && !WHITE.has(bytes[j]) && !DELIMITERS.has(bytes[j])) j++;
    return j;
  };
  let i = 0;
  while (i < n) {
    const c = bytes[i];
    if (WHITE.has(c)) {
      i++;
    } else if (c === 37) {
      while (i < n && bytes[i] !== 10 && bytes[i] !== 13) i++;
    } else if (c === 40) {
      // Literal string: balanced parentheses, backslash escapes.
      let depth = 0;
      for (; i < n; i++) {
        if (bytes[i] === 92) i++;
        else if (bytes[i] === 40) depth++;
        else if (bytes[i] === 41 && --depth === 0) break;
      }
      i++;
      visit({ type: 'string' });
    } else if (c === 60 && bytes[i + 1] === 60) {
      i += 2;
      visit({ type: 'dict' });
    } else if (c === 62 && bytes[i + 1] === 62) {
      i += 2;
    } else if (c === 60) {
      while (i < n && bytes[i] !== 62) i++;
      i++;
      visit({ type: 'string' });
    } else if (c === 47) {
      const j = wordEnd(i + 1);
      visit({ type: 'name', value: String.fromCharCode(...bytes.subarray(i + 1, j)) });
      i = j;
    } else if (DELIMITERS.has(c)) {
      i++;
    } else {
      const j = wordEnd(i);
      const word = String.fromCharCode(...bytes.subarray(i, j));
      i = j;
      if (NUMBER.test(word)) {
        visit({ type: 'number', value: Number(word) });
        continue;
      }
      visit({ type: 'operator', value: word });
      if (word === 'ID') {
        // Inline image data runs to the first "EI" standing alone between white space.
        i++;
        while (i < n && !(bytes[i] === 69 && bytes[i + 1] === 73 && WHITE.has(bytes[i - 1]) && (i + 2 >= n || WHITE.has(bytes[i + 2])))) i++;
        i += 2;
      }
    }
  }
}

// JavaScript minifier: one scan that knows strings, template literals (with nested `${…}`), regular expression
// literals and comments. Comments are dropped; white space outside literals shrinks to one line feed where the run
// held one (so automatic semicolons still apply), else to one space, and disappears next to punctuation where
// no two tokens could merge.

const KEYWORDS_BEFORE_EXPRESSION = new Set([
  'return', 'typeof', 'instanceof', 'in', 'of', 'new', 'delete', 'void', 'throw', 'case', 'do', 'else', 'yield', 'await',
]);
const WORD = /[\p{L}\p{N}_$\u200c\u200d]/u;

function isWordChar(ch: string | undefined): boolean {
  return ch !== undefined && (WORD.test(ch) || ch === '\\');
}

/** Whether a space between two characters can go without two tokens merging. */
function spaceNeeded(before: string, after: string): boolean {
  if (isWordChar(before) && isWordChar(after)) return true;
  if ((before === '+' || before === '-') && before === after) return true; // a + +b, a - -b
  if (before === '/' && (after === '/' || after === '*')) return true; // a / /re/ must not become a comment
  if (/\d/.test(before) && after === '.') return true; // 1 .toString()
  if (before === '<' && after === '!') return true; // a < !--b is no HTML comment opener
  if (before === '-' && after === '>') return true; // a-- > b
  return false;
}

export function minifyJs(source: string): string {
  const n = source.length;
  let out = '';
  let pending: '' | ' ' | '\n' = '';
  // Last significant token: a word, a punctuator, or a literal marker ("lit") after strings, regexes and templates.
  let last = '';
  let braceDepth = 0;
  const templateDepths: number[] = [];
  let i = 0;

  const gap = (hasLineFeed: boolean) => {
    if (hasLineFeed) pending = '\n';
    else if (pending === '') pending = ' ';
  };
  const emit = (text: string) => {
    if (pending && out) {
      if (pending === '\n') out += '\n';
      else if (spaceNeeded(out[out.length - 1], text[0])) out += ' ';
    }
    pending = '';
    out += text;
  };

  // A "/" starts a regular expression where an expression may start, else it divides.
  const regexAllowed = () => {
    if (last === '') return true;
    if (last === 'lit') return false;
    if (/^[\p{L}_$][\p{L}\p{N}_$]*$/u.test(last)) return KEYWORDS_BEFORE_EXPRESSION.has(last);
    if (/^[\p{N}.]/u.test(last)) return false;
    return !(last === ')' || last === ']');
  };

  // Copies a template literal's text from i (just after the opening backtick or a closing "}") up to its end or
  // the next "${"; returns true when it stopped at "${".
  const scanTemplate = (): boolean => {
    const start = i;
    while (i < n) {
      const c = source[i];
      if (c === '\\') {
        i += 2;
      } else if (c === '`') {
        i++;
        out += source.slice(start, i);
        return false;
      } else if (c === '$' && source[i + 1] === '{') {
        i += 2;
        out += source.slice(start, i);
        return true;
      } else {
        i++;
      }
    }
    out += source.slice(start, i);
    return false;
  };

  while (i < n) {
    const c = source[i];
    if (c === ' ' || c === '\t' || c === '\n' || c === '\r' || c === '\v' || c === '\f' || c === '\u00a0' || c === '\ufeff' || c === '\u2028' || c === '\u2029') {
      let j = i;
      let lineFeed = false;
      while (j < n && /\s/.test(source[j])) {
        if (source[j] === '\n' || source[j] === '\r' || source[j] === '\u2028' || source[j] === '\u2029') lineFeed = true;
        j++;
      }
      gap(lineFeed);
      i = j;
      continue;
    }
    if (c === '/' && source[i + 1] === '/') {
      while (i < n && source[i] !== '\n' && source[i] !== '\r') i++;
      gap(false);
      continue;
    }
    if (c === '/' && source[i + 1] === '*') {
      const end = source.indexOf('*/', i + 2);
      const stop = end < 0 ? n : end + 2;
      gap(/[\n\r\u2028\u2029]/.test(source.slice(i, stop)));
      i = stop;
      continue;
    }
    if (c === '"' || c === "'") {
      let j = i + 1;
      while (j < n && source[j] !== c && source[j] !== '\n') j += source[j] === '\\' ? 2 : 1;
      emit(source.slice(i, Math.min(j + 1, n)));
      i = j + 1;
      last = 'lit';
      continue;
    }
    if (c === '`') {
      emit('`');
      i++;
      if (scanTemplate()) templateDepths.push(braceDepth);
      last = 'lit';
      continue;
    }
    if (c === '}' && templateDepths.length && templateDepths[templateDepths.length - 1] === braceDepth) {
      templateDepths.pop();
      emit('}');
      i++;
      if (scanTemplate()) templateDepths.push(braceDepth);
      last = 'lit';
      continue;
    }
    if (c === '/' && regexAllowed()) {
      let j = i + 1;
      let inClass = false;
      while (j < n && source[j] !== '\n') {
        const d = source[j];
        if (d === '\\') j++;
        else if (d === '[') inClass = true;
        else if (d === ']') inClass = false;
        else if (d === '/' && !inClass) break;
        j++;
      }
      j++;
      while (j < n && isWordChar(source[j])) j++;
      emit(source.slice(i, j));
      i = j;
      last = 'lit';
      continue;
    }
    if (isWordChar(c)) {
      let j = i + 1;
      while (j < n && (isWordChar(source[j]) || (source[j] === '.' && /\d/.test(c)))) j += source[j] === '\\' ? 2 : 1;
      const word = source.slice(i, j);
      emit(word);
      i = j;
      last = word;
      continue;
    }
    if (c === '{') braceDepth++;
    else if (c === '}') braceDepth--;
    emit(c);
    last = c;
    i++;
  }
  return out;
}

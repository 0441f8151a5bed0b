// International Morse code (ITU-R M.1677-1) for letters and digits, then punctuation; a space is the word mark "/".
export const MORSE_TABLE: ReadonlyMap<string, string> = new Map([
  ['A', '.-'], ['B', '-...'], ['C', '-.-.'], ['D', '-..'], ['E', '.'], ['F', '..-.'], ['G', '--.'], ['H', '....'],
  ['I', '..'], ['J', '.---'], ['K', '-.-'], ['L', '.-..'], ['M', '--'], ['N', '-.'], ['O', '---'], ['P', '.--.'],
  ['Q', '--.-'], ['R', '.-.'], ['S', '...'], ['T', '-'], ['U', '..-'], ['V', '...-'], ['W', '.--'], ['X', '-..-'],
  ['Y', '-.--'], ['Z', '--..'],
  ['0', '-----'], ['1', '.----'], ['2', '..---'], ['3', '...--'], ['4', '....-'],
  ['5', '.....'], ['6', '-....'], ['7', '--...'], ['8', '---..'], ['9', '----.'],
  ['.', '.-.-.-'], [',', '--..--'], ['?', '..--..'], ["'", '.----.'], ['!', '-.-.--'], ['/', '-..-.'],
  ['(', '-.--.'], [')', '-.--.-'], ['&', '.-...'], [':', '---...'], [';', '-.-.-.'], ['=', '-...-'],
  ['+', '.-.-.'], ['-', '-....-'], ['_', '..--.-'], ['"', '.-..-.'], ['@', '.--.-.'], [' ', '/'],
]);

const REVERSE: ReadonlyMap<string, string> = new Map([...MORSE_TABLE].map(([char, code]) => [code, char]));

/** Letters and digits, for the quick-reference chips. */
export const REFERENCE = [...MORSE_TABLE].filter(([char]) => /^[A-Z0-9]$/.test(char));

/** Accents are stripped (NFD without U+0300–U+036F), case is fully upper-cased, unknown characters are dropped. */
export function textToMorse(text: string): string {
  const folded = text.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toUpperCase();
  const codes: string[] = [];
  for (const char of folded) {
    const code = MORSE_TABLE.get(char);
    if (code) codes.push(code);
  }
  return codes.join(' ');
}

/** Words split at " / ", codes at single spaces; an unknown or empty code reads as "?". */
export function morseToText(morse: string): string {
  return morse
    .split(' / ')
    .map((word) => word.split(' ').map((code) => REVERSE.get(code) ?? '?').join(''))
    .join(' ');
}

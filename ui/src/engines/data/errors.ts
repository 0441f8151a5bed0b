/** What went wrong in a data reader or writer, with the detail the message names (a row, a path, a name). */
export type DataErrorCode =
  | 'syntax'
  | 'notArrayOfObjects'
  | 'csvExtraFields'
  | 'csvUnclosedQuote'
  | 'xmlInvalid'
  | 'xmlEntity'
  | 'xmlName'
  | 'xmlChar'
  | 'xmlNotScalar'
  | 'tomlNull'
  | 'tomlInteger'
  | 'unknownFormat'
  | 'unknownOutputFormat';

/** A user-facing failure of a data conversion; the view words it from `code` and `detail` in its language. */
export class DataError extends Error {
  constructor(
    readonly code: DataErrorCode,
    readonly detail = '',
  ) {
    super(detail ? `${code}: ${detail}` : code);
    this.name = 'DataError';
  }
}

/** A path into the tree as the messages show it: keys joined by ".", array positions in brackets. */
export function pathText(path: readonly (string | number)[]): string {
  return path.reduce<string>((text, part) => (typeof part === 'number' ? `${text}[${part}]` : text ? `${text}.${part}` : part), '');
}

// The four document-information texts the metadata tool edits, and how keywords are stored.

export interface MetadataFields {
  title: string;
  author: string;
  subject: string;
  keywords: string;
}

export const EMPTY_FIELDS: MetadataFields = { title: '', author: '', subject: '', keywords: '' };

/** The keywords as stored: the text cut at every comma, each piece trimmed, empty pieces dropped. */
export function keywordList(text: string): string[] {
  return text
    .split(',')
    .map((piece) => piece.trim())
    .filter((piece) => piece !== '');
}

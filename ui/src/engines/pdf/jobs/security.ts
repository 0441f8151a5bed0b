// Password jobs: open an encrypted document with its password and save it without encryption, or encrypt one
// with AES-256 and the chosen permissions.
import { PDFDict, PDFRef } from '@cantoo/pdf-lib';
import type { PDFDocument } from '@cantoo/pdf-lib';
import { passwordForms, unlockFailure, type UserPermissions } from './rules/security';
import { loadPdf, readSource, savePdf } from '../library';
import type { JobTable } from '../types';
import type { PdfBytes } from './pages';

type Source = Blob | Uint8Array;

declare module '../types' {
  interface PdfJobs {
    /** The document opened with `password` (user or owner) and saved without encryption. */
    unlock: { input: { source: Source; password: string }; output: PdfBytes };
    /** The document encrypted with AES-256 (revision 6): open password, owner password and permissions. */
    protect: { input: { source: Source; userPassword: string; ownerPassword: string; permissions: UserPermissions }; output: PdfBytes };
  }
}

/** The message an unlock job fails with when its input has no encryption to remove. */
export const NOT_ENCRYPTED = 'Document not encrypted';

/** The message a protect job fails with when its input is already encrypted. */
export const ALREADY_ENCRYPTED = 'Document already encrypted';

const INFO_ENTRY = /\/Info\s+(\d+)\s+(\d+)\s+R/g;

/**
 * Some encrypted files whose trailer is a cross-reference stream load without their information dictionary.
 * The last `/Info` entry written in the file names it; it is taken back when it resolves to a dictionary.
 */
export function restoreInfo(doc: PDFDocument, bytes: Uint8Array): void {
  if (doc.context.trailerInfo.Info) return;
  const text = new TextDecoder('latin1').decode(bytes);
  let last: RegExpExecArray | null = null;
  for (let found = INFO_ENTRY.exec(text); found; found = INFO_ENTRY.exec(text)) last = found;
  INFO_ENTRY.lastIndex = 0;
  if (!last) return;
  const ref = PDFRef.of(Number(last[1]), Number(last[2]));
  if (doc.context.lookup(ref) instanceof PDFDict) doc.context.trailerInfo.Info = ref;
}

/** Tries each byte form of the password; only a wrong password moves on to the next form. */
async function openWithPassword(bytes: Uint8Array, password: string): Promise<PDFDocument> {
  let last: unknown;
  for (const form of passwordForms(password)) {
    try {
      return await loadPdf(bytes, { password: form, updateMetadata: false });
    } catch (error) {
      if (unlockFailure(error instanceof Error ? error.message : String(error)) !== 'password') throw error;
      last = error;
    }
  }
  throw last;
}

export const jobs: JobTable = {
  async unlock({ source, password }) {
    const bytes = await readSource(source);
    const doc = await openWithPassword(bytes, password);
    // Re-saving a file that was never encrypted would hand back the same document as if it had been unlocked.
    if (!doc.context.isDecrypted) throw new Error(NOT_ENCRYPTED);
    restoreInfo(doc, bytes);
    return { bytes: await savePdf(doc) };
  },

  async protect({ source, userPassword, ownerPassword, permissions }) {
    const bytes = await readSource(source);
    // Loaded despite an encryption dictionary only to refuse it: nothing of such a file is written.
    const doc = await loadPdf(bytes, { ignoreEncryption: true, updateMetadata: false });
    if (doc.isEncrypted) throw new Error(ALREADY_ENCRYPTED);
    doc.encrypt({ userPassword, ownerPassword, permissions, algorithm: 'AES-256' });
    // Saved with object streams: without them the library writes encrypted strings it cannot read back.
    return { bytes: await savePdf(doc) };
  },
};

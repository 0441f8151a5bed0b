// Repair: the document read object by object (damaged cross-reference data is not needed) and written afresh.
import { PDFDict } from '@cantoo/pdf-lib';
import { loadPdf, readSource } from '../library';
import type { JobTable } from '../types';
import type { PdfBytes } from './pages';

declare module '../types' {
  interface PdfJobs {
    /** The document rewritten with a fresh structure; an encrypted one keeps its encryption as it was. */
    repair: { input: { source: Blob | Uint8Array }; output: PdfBytes };
  }
}

/** Failures the view explains in its own words. */
export const REPAIR_ENCRYPTED_STREAMS = 'Encrypted object streams';
export const REPAIR_NO_CATALOG = 'No document catalog';

export const jobs: JobTable = {
  async repair({ source }) {
    const bytes = await readSource(source);
    // Objects inside encrypted object streams cannot be read without the password: nothing sound can be written.
    const text = new TextDecoder('latin1').decode(bytes);
    if (/\/Encrypt\s/.test(text) && /\/Type\s*\/ObjStm\b/.test(text)) throw new Error(REPAIR_ENCRYPTED_STREAMS);
    // Producer and creator are left alone: in an encrypted file new plain strings would read as garbage.
    const doc = await loadPdf(bytes, { ignoreEncryption: true, updateMetadata: false });
    const context = doc.context;
    if (!(context.lookup(context.trailerInfo.Root) instanceof PDFDict)) {
      throw new Error(REPAIR_NO_CATALOG);
    }
    if (doc.isEncrypted) {
      // Written without object streams: their contents would be stored unencrypted under an encryption dictionary.
      return { bytes: await doc.save({ objectsPerTick: Infinity, useObjectStreams: false }) };
    }
    return { bytes: await doc.save({ objectsPerTick: Infinity }) };
  },
};

// Output names of the PDF tools.

const PDF_AT_END = /\.pdf$/i;

/** Rule S: a final ".pdf" (any case) removed, then "_suffix.ext" (SCAN.PDF → SCAN_archive.pdf). */
export function nameByStripping(name: string, suffix: string, extension = 'pdf'): string {
  return `${name.replace(PDF_AT_END, '')}_${suffix}.${extension}`;
}

/**
 * Rule R: the first lower-case ".pdf" becomes "_suffix.pdf" (informe.pdf → informe_split.pdf, a.pdf.pdf →
 * a_split.pdf.pdf). A name without one, or one whose result would not end in ".pdf" (scan.pdf.bak), takes rule S,
 * so an output always carries its extension.
 */
export function nameByReplacing(name: string, suffix: string): string {
  const at = name.indexOf('.pdf');
  const replaced = at < 0 ? '' : `${name.slice(0, at)}_${suffix}.pdf${name.slice(at + 4)}`;
  return replaced && PDF_AT_END.test(replaced) ? replaced : nameByStripping(name, suffix);
}

/** The acceptance rule of every PDF drop area: media type application/pdf, or a name ending in ".pdf" (any case). */
export function isPdfFile(file: { name: string; type: string }): boolean {
  return file.type === 'application/pdf' || PDF_AT_END.test(file.name);
}

/** Whether a name ends in ".pdf" in any letter case (the hub and the pending-file hand-over go by the name). */
export function hasPdfName(name: string): boolean {
  return PDF_AT_END.test(name);
}

// Barcode formats with their samples and hints, the error line, and the size of the PNG surface.

export const BARCODE_FORMATS = ['CODE128', 'CODE39', 'EAN13', 'EAN8', 'UPC', 'ITF14', 'MSI'] as const;
export type BarcodeFormat = (typeof BARCODE_FORMATS)[number];

export const FORMAT_LABELS: Record<BarcodeFormat, string> = {
  CODE128: 'CODE128 (universal)', CODE39: 'CODE39', EAN13: 'EAN-13', EAN8: 'EAN-8', UPC: 'UPC-A', ITF14: 'ITF-14', MSI: 'MSI',
};

export const FORMAT_SAMPLES: Record<BarcodeFormat, string> = {
  EAN13: '1234567890128', EAN8: '1234567', UPC: '03600024145', ITF14: '00012345678905', CODE39: 'HELLO-WORLD',
  CODE128: 'Hello World 123', MSI: '1234567890',
};

export const DEFAULT_CONTENT = '1234567890128';

export interface BarcodeMessages {
  enterValue: string;
  invalidFor: string;
  invalidFormat: string;
  hints: Record<BarcodeFormat, string>;
}

/** The error the renderer's validity callback raises for content the format cannot hold. */
export const invalidValueError = (m: BarcodeMessages, format: BarcodeFormat) => new Error(m.invalidFor + format);

/** The line under the preview for a failed render: the failure's text (or a generic one), " — " and the hint. */
export function failureLine(m: BarcodeMessages, format: BarcodeFormat, error: unknown): string {
  const text = error instanceof Error && error.message ? error.message : typeof error === 'string' && error ? error : m.invalidFormat;
  return `${text} — ${m.hints[format]}`;
}

/** A saved code's file name from its format and content: "ean13-1234567890128.png", "code128-Hello-World-123.svg". */
export function barcodeFileName(format: BarcodeFormat, content: string, extension: 'png' | 'svg'): string {
  const slug = content.replace(/[^\p{L}\p{N}._]+/gu, '-').replace(/^[-.]+|-+$/g, '').slice(0, 40).replace(/-+$/, '');
  return `${format.toLowerCase()}${slug ? `-${slug}` : ''}.${extension}`;
}

/**
 * Size of the PNG surface: the SVG's view box, else its displayed size, else 400 × 200. Sizes round up so the
 * whole drawing fits.
 */
export function pngSize(viewBox: string | null, displayed: { width: number; height: number } | null): { width: number; height: number } {
  const parts = viewBox?.trim().split(/[\s,]+/).map(Number);
  if (parts?.length === 4 && parts[2] > 0 && parts[3] > 0) return { width: Math.ceil(parts[2]), height: Math.ceil(parts[3]) };
  if (displayed && displayed.width > 0 && displayed.height > 0) return { width: Math.ceil(displayed.width), height: Math.ceil(displayed.height) };
  return { width: 400, height: 200 };
}

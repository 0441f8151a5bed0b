// qrcode 1.5 writes no ECI header, so readers guess the character set of byte-mode text (one common reader shows
// "Núñez" as Shift JIS). An ECI header is a segment of its own: mode 0111 and an 8-bit designator, with no data.
// qrcode builds segments only from {data, mode} pairs, so its builder is taught to pass prebuilt segments through.
import Segments from 'qrcode/lib/core/segments.js';

interface PrebuiltSegment {
  mode: { id: string; bit: number; ccBits: number[] };
  getLength(): number;
  getBitsLength(): number;
  write(buffer: unknown): void;
}

const UTF8_DESIGNATOR = 26;

const ECI_UTF8: PrebuiltSegment = {
  // Designators below 128 take one byte: written as the "character count" of an 8-bit count field.
  mode: { id: 'ECI', bit: 0b0111, ccBits: [8, 8, 8] },
  getLength: () => UTF8_DESIGNATOR,
  getBitsLength: () => 0,
  write: () => undefined,
};

const isPrebuilt = (segment: unknown): segment is PrebuiltSegment =>
  typeof segment === 'object' && segment !== null && typeof (segment as PrebuiltSegment).write === 'function';

const buildSegments = Segments.fromArray;
Segments.fromArray = (array: unknown[]) =>
  array.flatMap((segment) => (isPrebuilt(segment) ? [segment] : buildSegments([segment])));

/** Plain text as qrcode takes it; text beyond ASCII as UTF-8 bytes behind the ECI header that names UTF-8. */
export function qrSegments(text: string): string | unknown[] {
  // eslint-disable-next-line no-control-regex
  if (/^[\x00-\x7f]*$/.test(text)) return text;
  return [ECI_UTF8, { data: new TextEncoder().encode(text), mode: 'byte' }];
}

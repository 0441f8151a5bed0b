// Stream data read to the length the file gives, also when /Length is an indirect object.
import { PDFName, PDFNumber, PDFObjectParser, PDFRawStream, PDFRef, type PDFContext } from '@cantoo/pdf-lib';

/** A stream whose end the parser guessed by searching for `endstream`, to be measured again after parsing. */
interface Guessed {
  stream: PDFRawStream;
  start: number;
  ref?: PDFRef;
  parser: ParserInternals;
}

interface ParserInternals {
  bytes: { offset(): number; slice(start: number, end: number): Uint8Array; peekAt(offset: number): number | undefined };
  context: PDFContext;
  cryptoFactory?: { createCipherTransform(objectNumber: number, generation: number): { decryptBytes(bytes: Uint8Array): Uint8Array } };
}

type ParserProto = {
  parseDictOrStream(this: ParserInternals, ref?: PDFRef): unknown;
  findEndOfStreamFallback(this: ParserInternals, startPos: unknown): number;
};

const guessed = new WeakMap<PDFContext, Guessed[]>();
const ENDSTREAM = [...'endstream'].map((c) => c.charCodeAt(0));
const isWhite = (byte: number | undefined) => byte === 0x20 || byte === 0x0a || byte === 0x0d || byte === 0x09 || byte === 0x0c || byte === 0x00;
let installed = false;
let fallbackStart: number | undefined;

/**
 * The parser reads a stream by its /Length only when the length is a direct number; with an indirect one (as
 * Ghostscript writes, the length object following the stream) it searches for `endstream` and takes a CR or LF
 * before it as the end-of-line marker, so data whose last byte is a CR or LF lost that byte on every rewrite.
 * This notes where each such stream starts; `applyIndirectLengths` re-reads it once the length object is parsed.
 */
export function installIndirectLengths(): void {
  if (installed) return;
  installed = true;
  const proto = PDFObjectParser.prototype as unknown as ParserProto;
  const parseDictOrStream = proto.parseDictOrStream;
  const findEnd = proto.findEndOfStreamFallback;
  proto.findEndOfStreamFallback = function (this: ParserInternals, startPos: unknown) {
    fallbackStart = this.bytes.offset();
    return findEnd.call(this, startPos);
  };
  proto.parseDictOrStream = function (this: ParserInternals, ref?: PDFRef) {
    fallbackStart = undefined;
    const object = parseDictOrStream.call(this, ref);
    const start = fallbackStart;
    fallbackStart = undefined;
    if (start !== undefined && object instanceof PDFRawStream && object.dict.get(PDFName.of('Length')) instanceof PDFRef) {
      const list = guessed.get(this.context) ?? [];
      list.push({ stream: object, start, ref, parser: this });
      guessed.set(this.context, list);
    }
    return object;
  };
}

/** Gives each stream noted while parsing `context` the bytes its indirect /Length names, when `endstream` follows them. */
export function applyIndirectLengths(context: PDFContext): void {
  const list = guessed.get(context);
  if (!list) return;
  guessed.delete(context);
  for (const { stream, start, ref, parser } of list) {
    const length = context.lookup(stream.dict.get(PDFName.of('Length')));
    if (!(length instanceof PDFNumber) || length.asNumber() < 0) continue;
    const end = start + length.asNumber();
    if (end === start + stream.contents.length || !endstreamAt(parser, end)) continue;
    let contents = parser.bytes.slice(start, end);
    if (parser.cryptoFactory && ref) {
      contents = parser.cryptoFactory.createCipherTransform(ref.objectNumber, ref.generationNumber).decryptBytes(contents);
    }
    (stream as unknown as { contents: Uint8Array }).contents = contents;
  }
}

function endstreamAt(parser: ParserInternals, offset: number): boolean {
  let at = offset;
  while (isWhite(parser.bytes.peekAt(at))) at++;
  return ENDSTREAM.every((byte, i) => parser.bytes.peekAt(at + i) === byte);
}

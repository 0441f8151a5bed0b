import { cmyk, PDFDocument, PDFName, PDFRef, PDFString, rgb, StandardFonts } from '@cantoo/pdf-lib';
import { describe, expect, it } from 'vitest';
import { archiveAnnotationFlags, archiveTitle, preflight, scanArchiveContent, type Blocker } from './archive';

const latin = (text: string) => Uint8Array.from(text, (c) => c.charCodeAt(0));

/** A one-page document with a blue box (DeviceRGB): nothing to refuse until a case adds something. */
async function base() {
  const doc = await PDFDocument.create();
  const page = doc.addPage([200, 200]);
  page.drawRectangle({ x: 10, y: 10, width: 50, height: 50, color: rgb(0, 0, 1) });
  return { doc, page, context: doc.context };
}

type Doc = Awaited<ReturnType<typeof base>>;

/** A font dictionary carrying a (stand-in) font program, as embedded fonts do. */
function embeddedFont({ context }: Doc, baseFont: string): PDFRef {
  const program = context.register(context.stream(new Uint8Array(16), { Length1: 16 }));
  const descriptor = context.obj({ Type: 'FontDescriptor', FontName: baseFont, Flags: 32, FontFile2: program });
  return context.register(context.obj({ Type: 'Font', Subtype: 'TrueType', BaseFont: baseFont, FontDescriptor: context.register(descriptor) }));
}

function useFont({ page }: Doc, key: string, font: PDFRef) {
  page.node.setFontDictionary(PDFName.of(key), font);
}

function addLink({ context, page }: Doc, action: Record<string, unknown>) {
  const link = context.obj({ Type: 'Annot', Subtype: 'Link', Rect: [0, 0, 10, 10], A: action as never });
  page.node.addAnnot(context.register(link));
}

function addXObject({ context, page }: Doc, dict: Record<string, unknown>, data = new Uint8Array([1, 2, 3])) {
  const stream = context.register(context.stream(data, dict as never));
  page.node.setXObject(PDFName.of('X1'), stream);
}

describe('preflight', () => {
  it.each<[string, (d: Doc) => void | Promise<void>, Blocker[]]>([
    ['a plain vector page passes', () => undefined, []],
    ['a standard font is not embedded', async (d) => {
      d.page.drawText('Hola', { font: await d.doc.embedFont(StandardFonts.Helvetica) });
    }, [{ kind: 'fonts', names: ['Helvetica'] }]],
    ['an embedded font passes; subset prefixes are dropped from the names', (d) => {
      useFont(d, 'F1', embeddedFont(d, 'ABCDEF+Demo'));
      useFont(d, 'F2', d.context.register(d.context.obj({ Type: 'Font', Subtype: 'Type1', BaseFont: 'QWERTY+Times-Roman' })));
    }, [{ kind: 'fonts', names: ['Times-Roman'] }]],
    ['a composite font is judged by its descendant', (d) => {
      const cid = d.context.obj({ Type: 'Font', Subtype: 'CIDFontType2', BaseFont: 'NotoSans', CIDSystemInfo: {} });
      useFont(d, 'F1', d.context.register(d.context.obj({ Type: 'Font', Subtype: 'Type0', BaseFont: 'NotoSans', Encoding: 'Identity-H', DescendantFonts: [d.context.register(cid)] })));
    }, [{ kind: 'fonts', names: ['NotoSans'] }]],
    ['a Type 3 font draws with content and passes', (d) => {
      useFont(d, 'F1', d.context.register(d.context.obj({ Type: 'Font', Subtype: 'Type3', FontMatrix: [0.001, 0, 0, 0.001, 0, 0], CharProcs: {} })));
    }, []],
    ['a font only in the form defaults or in no reachable object passes', (d) => {
      const helv = d.context.obj({ Type: 'Font', Subtype: 'Type1', BaseFont: 'Helvetica' });
      d.doc.catalog.set(PDFName.of('AcroForm'), d.context.obj({ Fields: [], DR: { Font: { Helv: helv } } }));
      d.context.register(d.context.obj({ Type: 'Font', Subtype: 'Type1', BaseFont: 'Courier' }));
    }, []],
    ['document JavaScript', (d) => d.doc.addJavaScript('hola', 'app.alert(1)'), [{ kind: 'javascript', names: [] }]],
    ['a link running JavaScript', (d) => addLink(d, { S: 'JavaScript', JS: PDFString.of('app.alert(1)') }), [{ kind: 'javascript', names: [] }]],
    ['launch and hide actions, a page open action', (d) => {
      addLink(d, { S: 'Launch', F: PDFString.of('calc.exe') });
      addLink(d, { S: 'Hide', T: PDFString.of('x') });
      d.page.node.set(PDFName.of('AA'), d.context.obj({ O: { S: 'GoTo', D: [d.page.ref, 'Fit'] } }));
    }, [{ kind: 'actions', names: ['AA', 'Hide', 'Launch'] }]],
    ['named actions: only page moves are allowed', (d) => {
      addLink(d, { S: 'Named', N: 'NextPage' });
      addLink(d, { S: 'Named', N: 'Print' });
    }, [{ kind: 'actions', names: ['Print'] }]],
    ['URI and GoTo links pass', (d) => {
      addLink(d, { S: 'URI', URI: PDFString.of('https://example.org') });
      addLink(d, { S: 'GoTo', D: [d.page.ref, 'Fit'] });
    }, []],
    ['an attached file', (d) => d.doc.attach(new Uint8Array([65]), 'nota.txt'), [{ kind: 'embeddedFiles', names: [] }]],
    ['an LZW image', (d) => addXObject(d, { Type: 'XObject', Subtype: 'Image', Width: 1, Height: 1, BitsPerComponent: 8, ColorSpace: 'DeviceGray', Filter: ['LZWDecode'] }), [{ kind: 'lzw', names: [] }]],
    ['an image whose data lives in another file', (d) => addXObject(d, { Type: 'XObject', Subtype: 'Image', Width: 1, Height: 1, BitsPerComponent: 8, ColorSpace: 'DeviceGray', F: PDFString.of('datos.raw') }), [{ kind: 'externalStreams', names: [] }]],
    ['a CMYK image', (d) => addXObject(d, { Type: 'XObject', Subtype: 'Image', Width: 1, Height: 1, BitsPerComponent: 8, ColorSpace: 'DeviceCMYK' }), [{ kind: 'cmyk', names: [] }]],
    ['CMYK colour drawn on the page', (d) => d.page.drawRectangle({ x: 0, y: 0, width: 5, height: 5, color: cmyk(0, 0, 0, 1) }), [{ kind: 'cmyk', names: [] }]],
    ['CMYK colour inside a form', (d) => addXObject(d, { Type: 'XObject', Subtype: 'Form', BBox: [0, 0, 10, 10] }, latin('0 0 0 1 K 0 0 10 10 re S')), [{ kind: 'cmyk', names: [] }]],
    ['several at once, in a fixed order', async (d) => {
      d.page.drawRectangle({ x: 0, y: 0, width: 5, height: 5, color: cmyk(1, 0, 0, 0) });
      d.page.drawText('x', { font: await d.doc.embedFont(StandardFonts.Courier) });
      d.doc.addJavaScript('a', 'b');
    }, [{ kind: 'fonts', names: ['Courier'] }, { kind: 'javascript', names: [] }, { kind: 'cmyk', names: [] }]],
  ])('%s', async (_, change, expected) => {
    const doc = await base();
    await change(doc);
    // As saved and read back, so the check sees what a loaded file holds.
    const loaded = await PDFDocument.load(await doc.doc.save());
    expect(preflight(loaded.context)).toEqual(expected);
  });
});

describe('scanArchiveContent', () => {
  it.each<[string, string, { cmyk: boolean; lzw: boolean }]>([
    ['RGB and gray operators', '1 0 0 rg 0.5 g 0 0 1 RG 0 0 10 10 re f', { cmyk: false, lzw: false }],
    ['fill and stroke CMYK operators', '0 0 0 1 k', { cmyk: true, lzw: false }],
    ['stroke CMYK operator', '1 0 0 0 K', { cmyk: true, lzw: false }],
    ['the space by name', '/DeviceCMYK cs 0 0 0 1 sc', { cmyk: true, lzw: false }],
    ['k inside strings and comments', 'BT (0 0 0 1 k) Tj <6b> Tj ET % 1 k\n', { cmyk: false, lzw: false }],
    ['a CMYK inline image', 'BI /W 1 /H 1 /CS /CMYK /BPC 8 ID \x00\x00\x00\x00 EI', { cmyk: true, lzw: false }],
    ['an LZW inline image', 'BI /W 1 /H 1 /CS /G /BPC 8 /F /LZW ID \x80\x0b\x60\x50 EI', { cmyk: false, lzw: true }],
    ['inline image data holding " k "', 'BI /W 4 /H 1 /CS /G /BPC 8 ID \x00 k \x00 EI 0 g', { cmyk: false, lzw: false }],
    ['a dictionary operand', '/Span <</ActualText (k)>> BDC EMC', { cmyk: false, lzw: false }],
  ])('%s', (_, content, expected) => {
    expect(scanArchiveContent(latin(content))).toEqual(expected);
  });
});

describe('annotation flags and title', () => {
  it.each([
    [0, 4],
    [4, 4],
    // Hidden, Invisible, NoView and ToggleNoView cleared; Locked (128) and ReadOnly (64) kept.
    [2, 4],
    [1 | 32 | 256, 4],
    [2 | 64 | 128, 4 | 64 | 128],
  ])('flags %i become %i', (flags, expected) => {
    expect(archiveAnnotationFlags(flags)).toBe(expected);
  });

  it.each<[string | undefined, string]>([
    [undefined, 'informe.pdf'],
    ['', 'informe.pdf'],
    ['Memoria 2024', 'Memoria 2024'],
  ])('title %j gives %j', (current, expected) => {
    expect(archiveTitle(current, 'informe.pdf')).toBe(expected);
  });
});

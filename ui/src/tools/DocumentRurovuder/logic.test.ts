// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import {
  convertDocument, decodeDocument, documentOutputName, initialDocFormats, normaliseDocFormat, targetAfterSourceChange, txtToRtf,
} from './logic';

const parseHtml = (html: string) => new DOMParser().parseFromString(html, 'text/html');
const convert = (source: string, target: string, input: string) => convertDocument(source, target, input, parseHtml);
const FRAME_START = '<!DOCTYPE html>\n<html><head><meta charset="utf-8"></head><body>\n';
const FRAME_END = '\n</body></html>';

describe('document conversions', () => {
  it.each([
    ['txt → html: escaped paragraphs inside the frame', 'txt', 'html', 'a < b\n\nc', `${FRAME_START}<p>a &lt; b</p>\n<p>c</p>${FRAME_END}`],
    ['txt → html: CR LF line ends make paragraphs and line breaks', 'txt', 'html', 'a\r\nb\r\n\r\nc', `${FRAME_START}<p>a<br>b</p>\n<p>c</p>${FRAME_END}`],
    ['md → html: a heading and bold text below it', 'md', 'html', '## Title\n**bold**', `${FRAME_START}<h2>Title</h2>\n<p><strong>bold</strong></p>${FRAME_END}`],
    ['md → html: lists, code and links', 'md', 'html', '- a\n- `b`\n\n[x](https://e.org)', `${FRAME_START}<ul>\n<li>a</li>\n<li><code>b</code></li>\n</ul>\n<p><a href="https://e.org">x</a></p>${FRAME_END}`],
    ['html → txt: the head is left out', 'html', 'txt', '<html><head><title>T</title></head><body>Hi</body></html>', 'Hi'],
    ['html → txt: blocks stay apart, scripts and styles go', 'html', 'txt', '<p>one</p><p>two</p><div>a</div><div>b<br>c</div><script>x()</script><style>p{}</style>', 'one\n\ntwo\n\na\nb\nc'],
    ['html → txt: lists, tables and collapsed white space', 'html', 'txt', '<ul><li>a\n   b</li><li>c</li></ul><table><tr><td>1</td><td>2</td></tr></table>', 'a b\nc\n\n1\t2'],
    ['html → md: headings, emphasis and lists, no script or style', 'html', 'md', '<head><title>T</title><style>h1{}</style></head><h1>Hi</h1><p>a <em>b</em></p><script>x()</script><ul><li>c</li></ul>', '# Hi\n\na _b_\n\n-   c'],
    ['txt → md and md → txt keep the text', 'txt', 'md', 'a *b*\r\n', 'a *b*\n'],
    ['same source and target', 'md', 'md', '# x', '# x'],
  ])('%s', async (_name, source, target, input, expected) => {
    expect(await convert(source, target, input)).toBe(expected);
  });

  it.each([
    ['two lines', 'a\nb', '{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl{\\f0 Arial;}}\n\\f0\\fs24 a\\par\nb}'],
    ['braces and backslashes', '{x} \\y', '{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl{\\f0 Arial;}}\n\\f0\\fs24 \\{x\\} \\\\y}'],
    ['code page 1252 characters as hexadecimal escapes', 'año €', "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl{\\f0 Arial;}}\n\\f0\\fs24 a\\'f1o \\'80}"],
    ['other characters as Unicode escapes', 'Ω 😀', '{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl{\\f0 Arial;}}\n\\f0\\fs24 \\u937? \\u-10179?\\u-8704?}'],
  ])('txt → rtf: %s', (_name, input, expected) => {
    expect(txtToRtf(input)).toBe(expected);
  });

  it.each([
    ['UTF-8', [0x61, 0xc3, 0xb1], 'añ'],
    ['UTF-8 with BOM', [0xef, 0xbb, 0xbf, 0x61], 'a'],
    ['UTF-16 LE by BOM', [0xff, 0xfe, 0x61, 0x00, 0xf1, 0x00], 'añ'],
    ['UTF-16 BE by BOM', [0xfe, 0xff, 0x00, 0x61, 0x20, 0xac], 'a€'],
    ['Windows-1252 when not UTF-8', [0x61, 0xf1, 0x80], 'añ€'],
  ])('decodes %s', (_name, bytes, expected) => {
    expect(decodeDocument(Uint8Array.from(bytes))).toBe(expected);
  });
});

describe('document formats and names', () => {
  it.each([
    [undefined, 'html', { source: 'txt', target: 'html', fixedSource: false }],
    ['HTM', 'markdown', { source: 'html', target: 'md', fixedSource: true }],
    ['csv', 'pdf', { source: 'txt', target: undefined, fixedSource: false }],
    ['md', 'md', { source: 'md', target: undefined, fixedSource: true }],
  ] as const)('mounting with %s → %s', (from, to, expected) => {
    expect(initialDocFormats(from, to)).toEqual(expected);
  });

  it.each([
    ['html', 'md', 'md'],
    ['html', 'rtf', undefined],
    ['md', 'md', undefined],
    ['rtf', 'html', undefined],
    ['txt', 'rtf', 'rtf'],
  ] as const)('changing the source to %s keeps the target %s only when offered', (source, target, expected) => {
    expect(targetAfterSourceChange(source, target)).toBe(expected);
  });

  it.each([
    [undefined, 'rtf', 'documento.rtf'],
    ['notas.v2.md', 'html', 'notas.v2.html'],
    ['LEEME', 'txt', 'LEEME.txt'],
  ])('%s as %s is saved as %s', (file, target, expected) => {
    expect(documentOutputName(file, target)).toBe(expected);
    expect(normaliseDocFormat('Markdown')).toBe('md');
  });
});

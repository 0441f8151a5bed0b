// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { NAMED_ENTITIES, decodeEntities, encodeEntities, type EntityMode } from './logic';

const SAMPLE = '<h1>Hola & Mundo</h1>\n<p>© 2024 — precio: 100€</p>\n<a href="url">¡Bienvenido!</a>';

describe('encodeEntities', () => {
  it.each<[string, EntityMode, string]>([
    ['café 😀', 'all', 'caf&eacute; &#128512;'],
    ['café 😀', 'essential', 'café 😀'],
    [`a<b>&"c'`, 'essential', 'a&lt;b&gt;&amp;&quot;c&#39;'],
    [`a<b>&"c'`, 'all', 'a&lt;b&gt;&amp;&quot;c&#39;'],
    ['&lt;', 'essential', '&amp;lt;'],
    ['ĉ ÿ \u00A0 ~', 'all', '&#265; &#255; &#160; ~'],
    [
      SAMPLE,
      'essential',
      '&lt;h1&gt;Hola &amp; Mundo&lt;/h1&gt;\n&lt;p&gt;© 2024 — precio: 100€&lt;/p&gt;\n&lt;a href=&quot;url&quot;&gt;¡Bienvenido!&lt;/a&gt;',
    ],
    [SAMPLE, 'all', '&lt;h1&gt;Hola &amp; Mundo&lt;/h1&gt;\n&lt;p&gt;&copy; 2024 &mdash; precio: 100&euro;&lt;/p&gt;\n&lt;a href=&quot;url&quot;&gt;&iexcl;Bienvenido!&lt;/a&gt;'],
  ])('%j in %s mode → %j', (text, mode, expected) => {
    expect(encodeEntities(text, mode)).toBe(expected);
  });

  it('has the 48 named rows, each decoding back to its character', () => {
    expect(NAMED_ENTITIES.size).toBe(48);
    for (const [char, entity] of NAMED_ENTITIES) expect(decodeEntities(entity), entity).toBe(char);
  });
});

describe('decodeEntities', () => {
  it.each([
    ['<b>hola</b> &amp; adiós', 'hola & adiós'],
    ['caf&eacute; &#128512; &#x41; &notin;', 'café 😀 A ∉'],
    ['a<!-- comentario -->b', 'ab'],
    ['&amp;lt;', '&lt;'],
    ['', ''],
  ])('%j → %j', (html, expected) => {
    expect(decodeEntities(html)).toBe(expected);
  });

  it('round-trips text with markup-like characters in both modes', () => {
    const text = `<script>alert("x")</script> & ñandú 😀 'q'`;
    for (const mode of ['essential', 'all'] as const) expect(decodeEntities(encodeEntities(text, mode))).toBe(text);
  });
});

import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { runInNewContext } from 'node:vm';
import { describe, expect, it } from 'vitest';
import { minifyJs } from './jsMinify';
import { beautifyCss, beautifyMarkup, beautifySql, CodeError, languageForFileName, minifyCss, minifyMarkup, minifySql, processCode } from './logic';

/** A file of an installed package, read straight from node_modules (package export maps hide these). */
const installed = (path: string) => fileURLToPath(new URL(`../../../node_modules/${path}`, import.meta.url));

describe('encodings', () => {
  it.each([
    ['base64e', 'ñ', 'w7E='],
    ['base64e', '', ''],
    ['base64d', 'w7E=', 'ñ'],
    ['base64d', ' w7E\n', 'ñ'],
    ['base64d', 'w7E', 'ñ'],
    ['base64d', '/w==', '\uFFFD'],
    ['urle', "a b&c=ñ-_.!~*'()", "a%20b%26c%3D%C3%B1-_.!~*'()"],
    ['urld', '%C3%B1%20x', 'ñ x'],
  ] as const)('%s of %j gives %j', async (operation, input, expected) => {
    expect(await processCode('json', operation, input, 2)).toBe(expected);
  });

  it.each([
    ['base64d', 'w7E=x'],
    ['base64d', 'abc$'],
    ['base64d', 'a'],
    ['urld', '%E0%A4%A'],
    ['urle', '\uD800'],
  ] as const)('%s of %j fails with a typed error', async (operation, input) => {
    await expect(processCode('json', operation, input, 2)).rejects.toBeInstanceOf(CodeError);
  });
});

describe('JSON', () => {
  it.each([
    ['beautify', '{"n":12345678901234567890,"d":1.0,"a":[]}', 2, '{\n  "n": 12345678901234567890,\n  "d": 1.0,\n  "a": []\n}'],
    ['beautify', '{"a":{"b":1e400}}', 4, '{\n    "a": {\n        "b": 1e400\n    }\n}'],
    ['minify', ' [ 1.50 , -0 , {"__proto__" : 1} ] ', 2, '[1.50,-0,{"__proto__":1}]'],
  ] as const)('%s keeps numbers as written: %s', async (operation, input, indent, expected) => {
    expect(await processCode('json', operation, input, indent)).toBe(expected);
  });

  it('a syntax error is the parser\'s message', async () => {
    await expect(processCode('json', 'beautify', '{"a":}', 2)).rejects.toThrow(/position/);
  });
});

describe('markup', () => {
  it.each([
    ['a list with an item and a line break', '<ul><li>one</li><br></ul>', '<ul>\n  <li>one</li>\n  <br>\n</ul>'],
    ['declarations and self-closing tags keep the depth', '<?xml version="1.0"?><a><b/><!-- c --><d>x</d></a>', '<?xml version="1.0"?>\n<a>\n  <b/>\n  <!-- c -->\n  <d>x</d>\n</a>'],
    ['pre, textarea, script and style stay verbatim', '<div><pre>  a\n   b</pre><script>if (a) {\n  x();\n}</script></div>', '<div>\n  <pre>  a\n   b</pre>\n  <script>if (a) {\n  x();\n}</script>\n</div>'],
  ])('beautify: %s', (_name, input, expected) => {
    expect(beautifyMarkup(input)).toBe(expected);
  });

  it.each([
    ['one space stays between tags', '<p>\n  <b>a</b>\n  <i>b</i>\n</p>', '<p> <b>a</b> <i>b</i> </p>'],
    ['tags without space stay together', '<p><b>a</b></p>', '<p><b>a</b></p>'],
    ['verbatim elements keep their white space', '<div>\n <textarea>  x\n\n y</textarea>\n <style>a  {  }</style></div>', '<div> <textarea>  x\n\n y</textarea> <style>a  {  }</style></div>'],
  ])('minify: %s', (_name, input, expected) => {
    expect(minifyMarkup(input)).toBe(expected);
  });
});

describe('CSS', () => {
  it.each([
    ['rules and declarations', 'a{color:red;margin:0}', 'a {\n  color:red;\n  margin:0\n}'],
    ['strings, url() and comments are left alone', 'a{content:"{;}";background:url(data:x;base64,AA==)}/* a { b; } */', 'a {\n  content:"{;}";\n  background:url(data:x;base64,AA==)\n}\n/* a { b; } */'],
  ])('beautify: %s', (_name, input, expected) => {
    expect(beautifyCss(input)).toBe(expected);
  });

  it.each([
    ['a descendant pseudo-class keeps its space', '.nav :focus { color : red ; }', '.nav :focus{color:red;}'],
    ['compound pseudo-classes and declarations', 'a:hover , b  c {\n  margin : 0  auto ;\n}', 'a:hover,b c{margin:0 auto;}'],
    ['strings, url() and comments are left alone', 'a { content : "  x  ;  y " ; background : url( "a  b.png" ) } /*  keep  */', 'a{content:"  x  ;  y ";background:url( "a  b.png" )}/*  keep  */'],
    ['media queries', '@media (min-width : 600px) {\n  .a :first-child { x : 1 }\n}', '@media (min-width :600px){.a :first-child{x:1}}'],
  ])('minify: %s', (_name, input, expected) => {
    expect(minifyCss(input)).toBe(expected);
  });
});

describe('SQL', () => {
  it.each([
    ['clauses on their own lines, keywords keep their case', 'select a from t where x = 1 and y = 2', 'select a \nfrom t \nwhere x = 1 \n  and y = 2'],
    ['joins with their prefix', 'SELECT * FROM a LEFT JOIN b ON a.id = b.id ORDER BY a.id', 'SELECT * \nFROM a \nLEFT JOIN b ON a.id = b.id \nORDER BY a.id'],
    ['quoted strings and identifiers are untouched', "select 'from  x and  y', \"where  col\" from t", "select 'from  x and  y', \"where  col\" \nfrom t"],
    ['a line comment still ends its line', 'select a -- the a\nfrom t', 'select a -- the a\nfrom t'],
  ])('beautify: %s', (_name, input, expected) => {
    expect(beautifySql(input)).toBe(expected);
  });

  it.each([
    ['comments go, strings stay', "select  a -- c\nfrom t /* x */ where s = '--  not a comment' and n = 'it''s  /* */'", "select a from t where s = '--  not a comment' and n = 'it''s  /* */'"],
    ['identifiers stay', 'select "a  b" ,`c  d`\n from t', 'select "a  b" ,`c  d` from t'],
  ])('minify: %s', (_name, input, expected) => {
    expect(minifySql(input)).toBe(expected);
  });
});

describe('JavaScript', () => {
  it.each([
    ['a URL inside a string keeps its //', 'const u = "http://x.org/a"; // note\nf(u);', 'const u="http://x.org/a";\nf(u);'],
    ['a quote closes only its own kind', `const s = "it's // fine"; const t = 'say "/*" ok';`, `const s="it's // fine";const t='say "/*" ok';`],
    ['template literals with nested expressions', 'const t = `a  ${ b ? `c  ${ d }` : "e" }  f`; // x', 'const t=`a  ${b?`c  ${d}`:"e"}  f`;'],
    ['regular expressions with quotes and slashes', "const r = /['\"]\\/ [/]/g; x = a / b / c;", "const r=/['\"]\\/ [/]/g;x=a/b/c;"],
    ['a regex after return', 'function f() {\n  return /a  b/.test(x)\n}', 'function f(){\nreturn/a  b/.test(x)\n}'],
    ['one line feed keeps automatic semicolons', 'let a = 1\n\n\nlet b = a\n++b', 'let a=1\nlet b=a\n++b'],
    ['tokens never merge', 'a + +b; c - -d; e / /re/; 1 .toString(); x in y', 'a+ +b;c- -d;e/ /re/;1 .toString();x in y'],
    ['block comments', 'a /* one */ + /* two\nlines */ b', 'a+\nb'],
  ])('minify: %s', (_name, input, expected) => {
    expect(minifyJs(input)).toBe(expected);
  });

  it('beautify goes through js-beautify', async () => {
    expect(await processCode('javascript', 'beautify', 'function f(){return 1}', 2)).toBe('function f() {\n  return 1\n}');
  });

  it('a real library, minified, still works', async () => {
    const file = installed('js-beautify/js/lib/beautify.js');
    const original = readFileSync(file, 'utf8');
    const minified = minifyJs(original);
    expect(minified.length).toBeLessThan(original.length * 0.75);
    const load = (code: string) => {
      const module = { exports: {} as Record<string, (code: string, options?: object) => string> };
      runInNewContext(code, { module, exports: module.exports, define: undefined, window: undefined, self: undefined, global: undefined });
      return module.exports;
    };
    const sample = readFileSync(installed('lossless-json/lib/umd/lossless-json.js'), 'utf8');
    expect(load(minified).js_beautify(sample)).toBe(load(original).js_beautify(sample));
  });

  it.each(['marked/lib/marked.esm.js', 'yaml/browser/dist/compose/composer.js'])('%s minified still parses as a module', (path) => {
    const dir = mkdtempSync(join(tmpdir(), 'minify-'));
    const out = join(dir, 'min.mjs');
    writeFileSync(out, minifyJs(readFileSync(installed(path), 'utf8')));
    const check = spawnSync(process.execPath, ['--check', out], { encoding: 'utf8' });
    expect(check.stderr).toBe('');
    expect(check.status).toBe(0);
  });
});

describe('language of a dropped file', () => {
  it.each([
    ['site.css', 'css'],
    ['app.js', 'javascript'],
    ['worker.MJS', 'javascript'],
    ['config.cjs', 'javascript'],
    ['schema.sql', 'sql'],
    ['index.html', 'html'],
    ['page.htm', 'html'],
    ['feed.xml', 'xml'],
    ['package.json', 'json'],
    ['archive.tar.css', 'css'],
    ['notes.txt', undefined],
    ['Makefile', undefined],
    ['css', undefined],
  ])('%s is read as %s', (name, language) => {
    expect(languageForFileName(name)).toBe(language);
  });
});

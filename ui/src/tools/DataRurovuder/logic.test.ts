import { execFileSync } from 'node:child_process';
import { describe, expect, it } from 'vitest';
import { dataOptions, defaultValues } from '../../catalogue/options';
import { convertData, DEFAULT_SETTINGS, readData, type DataSettings } from '../../engines/data/convert';
import { DataError } from '../../engines/data/errors';
import { parseJson, stringifyJson } from '../../engines/data/losslessJson';
import { asDataFormat, detectFormat, initialFormats, settingsFrom } from './logic';

const settings = (over: Partial<DataSettings> = {}): DataSettings => ({ ...DEFAULT_SETTINGS, ...over });
/** Converts and reads the result back as exact JSON text (one line), to compare trees with numbers as written. */
const asJson = (from: string, text: string) => convertData(from, 'json', text, settings({ indent: 0 }));

function errorOf(run: () => unknown): DataError {
  try {
    run();
  } catch (error) {
    if (error instanceof DataError) return error;
    throw error;
  }
  throw new Error('no error');
}

describe('data conversions of the converter', () => {
  it.each([
    ['json array to CSV, absent value as empty text', 'json', 'csv', '[{"a":1,"b":"x"},{"a":2}]', {}, 'a,b\n1,"x"\n2,""'],
    ['the semicolon delimiter', 'json', 'csv', '[{"a":1,"b":"x"},{"a":2}]', { delimiter: ';' }, 'a;b\n1;"x"\n2;""'],
    ['CSV columns are the union of all keys', 'json', 'csv', '[{"a":1},{"b":true},{"a":null,"c":[1,"x"]}]', {}, 'a,b,c\n1,"",""\n"",true,""\n"","","[1,""x""]"'],
    ['CSV without header', 'json', 'tsv', '[{"a":"t\\tx","b":1.50}]', { header: false }, '"t\tx"\t1.50'],
    ['a quotation mark inside text is doubled, a backslash kept', 'json', 'csv', '[{"p":"C:\\\\new \\"x\\""}]', {}, 'p\n"C:\\new ""x"""'],
    ['one JSON line without white space', 'json', 'json', '{ "a": [1, 2] }', { indent: 0 }, '{"a":[1,2]}'],
    ['four spaces per level', 'json', 'json', '{"a":{"b":1}}', { indent: 4 }, '{\n    "a": {\n        "b": 1\n    }\n}'],
    ['sorted keys, array indices first', 'json', 'json', '{"b":1,"a":{"d":1,"c":2},"10":0,"2":0}', { indent: 0, sortKeys: true }, '{"2":0,"10":0,"a":{"c":2,"d":1},"b":1}'],
    ['keys b, 10, 2 as YAML come as 2, 10, b', 'json', 'yaml', '{"b":1,"10":2,"2":3}', {}, '"2": 3\n"10": 2\nb: 1'],
    ['XML: two b elements stay two b elements', 'xml-tree', 'xml', '{"b":[1,2]}', {}, '<?xml version="1.0" encoding="UTF-8"?>\n<root><b>1</b><b>2</b></root>'],
    ['XML: attributes and text beside children', 'xml-tree', 'xml', '{"item":{"@id":7,"#text":"a & b","n":"<x>"}}', {}, '<?xml version="1.0" encoding="UTF-8"?>\n<root><item id="7">a &amp; b<n>&lt;x&gt;</n></item></root>'],
    ['XML: a top-level array gives item elements inside root', 'xml-tree', 'xml', '[1,{"a":"q\\"t"}]', {}, '<?xml version="1.0" encoding="UTF-8"?>\n<root><item>1</item><item><a>q"t</a></item></root>'],
    ['TOML: table header a.b with an array', 'toml', 'toml', '[a.b]\nx = [1, 2]\n', {}, '[a]\n\n[a.b]\nx = [1, 2]'],
    ['TOML: arrays of tables come back as [[bin]]', 'toml', 'toml', '[[bin]]\nname = "a"\n\n[[bin]]\nname = "b"\npath = "src/b.rs"\n', {}, '[[bin]]\nname = "a"\n\n[[bin]]\nname = "b"\npath = "src/b.rs"'],
    ['TOML: dates and decimals stay what they are', 'toml', 'toml', 'd = 1979-05-27\nt = 07:32:00\no = 1979-05-27T07:32:00Z\nf = 1.0\n', {}, 'd = 1979-05-27\nt = 07:32:00.000\no = 1979-05-27T07:32:00.000Z\nf = 1.0'],
    ['TOML: quoted keys, escapes and inline tables inside arrays', 'json', 'toml', '{"a b":"x\\ny","list":[{"k":1},2]}', {}, '"a b" = "x\\ny"\nlist = [{ k = 1 }, 2]'],
    ['a top that is not an object is wrapped as data', 'json', 'toml', '[1,2]', {}, 'data = [1, 2]'],
  ] as const)('%s', (_name, from, to, input, over, expected) => {
    const source = from === 'xml-tree' ? 'json' : from;
    expect(convertData(source, to, input, settings(over))).toBe(expected);
  });

  it.each([
    ['CSV: the quoted field stays text, 30 becomes a number', 'csv', 'name,age\n"Ana",30', '[{"name":"Ana","age":30}]'],
    ['CSV: quoted delimiters, doubled quotes and line breaks', 'csv', 'a,b\r\n"x, ""y""","line1\r\nline2"\r\n3,4\r\n', '[{"a":"x, \\"y\\"","b":"line1\\r\\nline2"},{"a":3,"b":4}]'],
    ['CSV: no JSON escapes inside quotes', 'csv', 'p\n"C:\\new"', '[{"p":"C:\\\\new"}]'],
    ['CSV: the delimiter is detected', 'csv', 'a;b\n1;"x;y"', '[{"a":1,"b":"x;y"}]'],
    ['CSV: a pipe-delimited text', 'csv', 'a|b\n1|2', '[{"a":1,"b":2}]'],
    ['CSV: a repeated header becomes name_1', 'csv', 'name,name,name_1\n1,2,3', '[{"name":1,"name_1":2,"name_1_1":3}]'],
    ['CSV: values that would change stay text', 'csv', 'zip,price,hex,inf,big\n007,1.10,0x1F,Infinity,12345678901234567890123', '[{"zip":"007","price":"1.10","hex":"0x1F","inf":"Infinity","big":12345678901234567890123}]'],
    ['CSV: a version column holding 2.0 stays text throughout', 'csv', 'v,n\n1.5,1\n2.0,2', '[{"v":"1.5","n":1},{"v":"2.0","n":2}]'],
    ['CSV: booleans per column, short rows give empty texts', 'csv', 'a,b,c\ntrue,x\nfalse,y,', '[{"a":true,"b":"x","c":""},{"a":false,"b":"y","c":""}]'],
    ['TSV: tabs separate, commas do not', 'tsv', 'a\tb\n1,5\t"q"', '[{"a":"1,5","b":"q"}]'],
    ['YAML: nested maps and lists', 'yaml', 'server:\n  port: 8080\n  hosts: [a, "b"]\n', '{"server":{"port":8080,"hosts":["a","b"]}}'],
    ['YAML: merge keys', 'yaml', 'base: &b {x: 1, y: 2}\nother:\n  <<: *b\n  y: 3\n', '{"base":{"x":1,"y":2},"other":{"x":1,"y":3}}'],
    ['YAML: several documents give an array', 'yaml', 'a: 1\n---\nb: 2\n', '[{"a":1},{"b":2}]'],
    ['YAML: numbers keep their digits, quoted numbers stay text', 'yaml', 'big: 123456789012345678901\nf: 1.10\nh: 0x1F\ns: "12"\n', '{"big":123456789012345678901,"f":1.10,"h":31,"s":"12"}'],
    ['TOML: integers of any size and decimals stay exact', 'toml', 'big = 9223372036854775807\nf = 1.0\nn = -3\n', '{"big":9223372036854775807,"f":1.0,"n":-3}'],
    ['TOML: arrays of tables, inline tables and # inside strings', 'toml', '[[bin]]\nname = "a # b"\n[[bin]]\nname = "c"\nopt = { x = 1 }\n', '{"bin":[{"name":"a # b"},{"name":"c","opt":{"x":1}}]}'],
    ['TOML: dates are written as their TOML text', 'toml', 'd = 1979-05-27\n', '{"d":"1979-05-27"}'],
    ['JSON: the last duplicate wins', 'json', '{"a":1,"a":2}', '{"a":2}'],
  ] as const)('%s', (_name, from, input, expected) => {
    expect(asJson(from, input)).toBe(expected);
  });

  it.each([
    ['json', 'yaml'],
    ['json', 'toml'],
    ['json', 'csv'],
    ['json', 'tsv'],
  ] as const)('an integer beyond 2^53 and the key __proto__ survive %s → %s → json', (from, to) => {
    const source = '[{"__proto__":"p","id":9007199254740993,"price":10.5,"name":"x"}]';
    const input = to === 'toml' ? '{"rows":' + source + '}' : source;
    const out = convertData(to, 'json', convertData(from, to, input), settings({ indent: 0 }));
    expect(out).toBe(input);
  });

  it('a __proto__ key read from any format is an own key and never the prototype', () => {
    for (const [format, text] of [['json', '{"__proto__":{"polluted":1}}'], ['yaml', '__proto__:\n  polluted: 1\n'], ['toml', '[__proto__]\npolluted = 1\n'], ['csv', '__proto__\n1']] as const) {
      const tree = readData(format, text) as object;
      const object = (Array.isArray(tree) ? tree[0] : tree) as Record<string, unknown>;
      expect(Object.hasOwn(object, '__proto__'), format).toBe(true);
      expect(Object.getPrototypeOf(object), format).toBe(Object.prototype);
      expect(({} as Record<string, unknown>).polluted).toBeUndefined();
    }
  });

  it('a round trip through YAML and TOML gives back the same JSON', () => {
    const source = '{"name":"año \\"q\\"","n":[1,2.5,-0.0,1e-7],"empty":"","nested":{"t":true,"list":[{"a":"x"},{"a":"y"}]}}';
    for (const format of ['yaml', 'toml'] as const) {
      expect(asJson(format, convertData('json', format, source)), format).toBe(source);
    }
  });

  it.each([
    ['CSV from an object', 'json', 'csv', '{"a":1}', 'notArrayOfObjects', ''],
    ['CSV from an empty array', 'json', 'csv', '[]', 'notArrayOfObjects', ''],
    ['TSV from an array holding a number', 'json', 'tsv', '[{"a":1},2]', 'notArrayOfObjects', ''],
    ['extra non-empty fields name the row', 'csv', 'json', 'a,b\n1,2\n3,4,5', 'csvExtraFields', '3'],
    ['an unclosed quotation mark names the row', 'csv', 'json', 'a\n1\n"open', 'csvUnclosedQuote', '3'],
    ['TOML cannot hold null: the path is named', 'json', 'toml', '{"a":{"b":[1,null]}}', 'tomlNull', 'a.b[1]'],
    ['TOML integers stop at 64 bits', 'json', 'toml', '{"n":9223372036854775808}', 'tomlInteger', 'n'],
    ['an element name XML cannot hold', 'json', 'xml', '{"1st":1}', 'xmlName', '1st'],
    ['an attribute name XML cannot hold', 'json', 'xml', '{"a":{"@b c":1}}', 'xmlName', 'b c'],
    ['a character XML cannot hold', 'json', 'xml', '{"a":"bell\\u0007"}', 'xmlChar', 'U+0007 (a)'],
    ['an attribute holding an object', 'json', 'xml', '{"a":{"@b":{}}}', 'xmlNotScalar', 'a.@b'],
    ['an unknown source', 'ini', 'json', 'a=1', 'unknownFormat', ''],
    ['an unknown target', 'json', 'ini', '{}', 'unknownOutputFormat', ''],
  ] as const)('%s', (_name, from, to, input, code, detail) => {
    const error = errorOf(() => convertData(from, to, input));
    expect([error.code, error.detail]).toEqual([code, detail]);
  });

  it.each([
    ['json', '{"a":1,}'],
    ['yaml', 'a: [1, 2\n'],
    ['toml', 'a = \n'],
  ])('a %s syntax error is a syntax failure carrying the parser\'s message', (format, input) => {
    const error = errorOf(() => convertData(format, 'json', input));
    expect(error.code).toBe('syntax');
    expect(error.detail).toMatch(/\S/);
  });

  it('a YAML alias bomb fails instead of expanding', () => {
    const lines = ['a: &a ["x","x","x","x","x","x","x","x","x"]'];
    for (let i = 1; i < 9; i++) lines.push(`${String.fromCharCode(97 + i)}: &${String.fromCharCode(97 + i)} [${Array(9).fill('*' + String.fromCharCode(96 + i)).join(',')}]`);
    expect(() => convertData('yaml', 'json', lines.join('\n'))).toThrow();
  });

  it('exact numbers survive every writer', () => {
    const tree = '{"n":12345678901234567890,"d":1.10}';
    expect(convertData('json', 'yaml', tree)).toBe('n: 12345678901234567890\nd: 1.10');
    expect(convertData('json', 'xml', tree)).toContain('<n>12345678901234567890</n><d>1.10</d>');
    expect(convertData('json', 'csv', `[${tree}]`)).toBe('n,d\n12345678901234567890,1.10');
    expect(stringifyJson(parseJson(tree))).toBe(tree);
  });
});

describe('data written for other readers', () => {
  it('YAML quotes text that a YAML 1.1 reader would take for a boolean, null, number or date', () => {
    const values = ['NO', 'yes', 'on', 'Off', '~', '1e3', '010', '0x1F', '1:30', '2024-01-01', '3.', '<<', 'NOPE', 'plain'];
    const tree = { list: values, NO: 'key', 'on': { y: 'n' } };
    const yaml = convertData('json', 'yaml', stringifyJson(tree));
    for (const text of ['NO', 'yes', 'on', 'Off', '~', '010', '2024-01-01', '<<']) expect(yaml).toContain(`"${text}"`);
    expect(yaml).toContain('- NOPE');
    expect(yaml).toContain('- plain');
    expect(JSON.parse(convertData('yaml', 'json', yaml))).toEqual(tree);
    // A YAML 1.1 reader gives the same tree back.
    const script = 'import json, sys, yaml; print(json.dumps(yaml.safe_load(sys.stdin.read()), separators=(",", ":")))';
    const read = execFileSync('python3', ['-c', script], { input: yaml, encoding: 'utf8' }).trim();
    expect(JSON.parse(read)).toEqual(tree);
  });

  it('XML of a tree with many thousands of children is written without overflowing the stack', () => {
    const types = Array.from({ length: 50_000 }, (_, i) => ({ '@type': `x/t${i}`, comment: [`c${i}`, `d${i}`] }));
    const xml = convertData('json', 'xml', stringifyJson({ 'mime-type': types }));
    expect(xml.match(/<mime-type /g)).toHaveLength(50_000);
    expect(xml.endsWith('<comment>c49999</comment><comment>d49999</comment></mime-type></root>')).toBe(true);
  });
});

describe('converter settings and formats', () => {
  it.each([
    ['{"a":1}', 'json'],
    ['  [1]', 'json'],
    ['<root/>', 'xml'],
    ['<<EOF', 'csv'],
    ['a\tb\n1\t2', 'tsv'],
    ['name = "x"', 'toml'],
    ['[package]\nname = "x"', 'toml'],
    ['[[bin]]\n# first\nname = "x"', 'toml'],
    ['server: x', 'yaml'],
    ['my-key: 1', 'yaml'],
    ['name,age\nAna,30', 'csv'],
    ['Name = 1', 'csv'],
  ])('%j is detected as %s', (text, format) => {
    expect(detectFormat(text)).toBe(format);
  });

  it.each([
    [undefined, undefined, { source: 'json', target: undefined, fixedSource: false }],
    ['YML', 'json', { source: 'yaml', target: 'json', fixedSource: true }],
    ['csv', 'csv', { source: 'csv', target: undefined, fixedSource: true }],
    ['pdf', 'yaml', { source: 'json', target: 'yaml', fixedSource: false }],
    ['yaml', 'pdf', { source: 'yaml', target: undefined, fixedSource: true }],
  ] as const)('mounting with %s → %s', (from, to, expected) => {
    expect(initialFormats(from, to)).toEqual(expected);
    expect(asDataFormat('Yml')).toBe('yaml');
  });

  it.each([
    ['json defaults', defaultValues(dataOptions('json')), { indent: 2, header: true, sortKeys: false, delimiter: ',' }],
    ['pretty print off', { prettyPrint: false, indentSize: '4' }, { indent: 0, header: true, sortKeys: false, delimiter: ',' }],
    ['indent 4 and sorted', { prettyPrint: true, indentSize: '4', sortKeys: true }, { indent: 4, header: true, sortKeys: true, delimiter: ',' }],
    ['csv defaults', defaultValues(dataOptions('csv')), { indent: 2, header: true, sortKeys: false, delimiter: ',' }],
    ['tab without header', { delimiter: 'tabulador', csvHeader: false }, { indent: 2, header: false, sortKeys: false, delimiter: '\t' }],
    ['pipe', { delimiter: 'barra' }, { indent: 2, header: true, sortKeys: false, delimiter: '|' }],
    ['semicolon', { delimiter: 'punto y coma' }, { indent: 2, header: true, sortKeys: false, delimiter: ';' }],
  ] as const)('%s', (_name, values, expected) => {
    expect(settingsFrom(values)).toEqual(expected);
  });
});

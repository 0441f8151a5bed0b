import { describe, expect, it } from 'vitest';
import { downloadContent, formatJson, SAMPLE_JSON } from './logic';

describe('formatJson', () => {
  it('writes the nested example on seven lines with indent 2, and back without white space when minified', () => {
    const input = '[1, 2, {"a": []}]';
    expect(formatJson(input, '2')).toEqual({ output: '[\n  1,\n  2,\n  {\n    "a": []\n  }\n]', status: 'valid', error: '' });
    expect(formatJson(input, 'minify').output).toBe('[1,2,{"a":[]}]');
  });

  it.each([
    ['tab', '{"a":{"b":1}}', '{\n\t"a": {\n\t\t"b": 1\n\t}\n}'],
    ['4', '{"a":{}}', '{\n    "a": {}\n}'],
    ['minify', '[1.0, 1e3, -0, 1e21, 1e-7, 12345678901234567890]', '[1.0,1e3,-0,1e21,1e-7,12345678901234567890]'],
    ['2', '{"id":1234567890123456789,"price":10.50}', '{\n  "id": 1234567890123456789,\n  "price": 10.50\n}'],
    ['minify', '[1e400, -1E-400]', '[1e400,-1E-400]'],
    ['minify', '{"__proto__":{"x":1}}', '{"__proto__":{"x":1}}'],
    ['minify', '{"a":1,"b":2,"a":3}', '{"a":3,"b":2}'],
    ['minify', '"ñ😀\\u0001\\t\\"\\\\/\\ud800"', '"ñ😀\\u0001\\t\\"\\\\/\\ud800"'],
    ['minify', '{"b":1,"2":0,"1":0}', '{"1":0,"2":0,"b":1}'],
  ] as const)('indent %s of %s', (indent, input, expected) => {
    expect(formatJson(input, indent).output).toBe(expected);
  });

  it.each(['{a:1}', "{'a':1}", '[1,]', '{"a":1} // c', '[01]', '[1.]', '"\t"'])('refuses %s', (input) => {
    const result = formatJson(input, '2');
    expect(result.status).toBe('invalid');
    expect(result.output).toBe('');
    expect(result.error).not.toBe('');
  });

  it('treats blank input as waiting', () => {
    expect(formatJson('   \n', '2')).toEqual({ output: '', status: 'empty', error: '' });
  });

  it('the sample round-trips and the download falls back to the raw input', () => {
    expect(formatJson(SAMPLE_JSON, '2').output).toBe(SAMPLE_JSON);
    expect(JSON.parse(SAMPLE_JSON).herramientas).toHaveLength(4);
    expect(downloadContent('', '{bad')).toBe('{bad');
    expect(downloadContent('{}', '{ }')).toBe('{}');
  });
});

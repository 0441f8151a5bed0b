// YAML through the `yaml` library, with numbers kept as their lexemes in both directions.
import { isScalar, parseAllDocuments, Scalar, stringify, type ScalarTag, type Tags } from 'yaml';
import { isObject } from './tree';
import { isJsonNumberText, isLosslessNumber, LosslessNumber } from './losslessJson';

const INT_TAG = 'tag:yaml.org,2002:int';
const FLOAT_TAG = 'tag:yaml.org,2002:float';

/** A resolved YAML number as a tree value: its own text when that is JSON, else the exact value's digits. */
function losslessNumber(source: string, resolved: unknown): unknown {
  // The library's decimal tags answer a Scalar node (it remembers the fraction digits); its value is the number.
  const value = isScalar(resolved) ? resolved.value : resolved;
  if (typeof value === 'bigint') return new LosslessNumber(value.toString());
  const text = source.startsWith('+') ? source.slice(1) : source;
  if (isJsonNumberText(text)) return new LosslessNumber(text);
  if (typeof value === 'number' && Number.isFinite(value)) return new LosslessNumber(String(value));
  // .inf and .nan have no JSON form: they stay the text that was written.
  return source;
}

function numberTags(tags: Tags): Tags {
  return tags.map((tag) => {
    if (typeof tag !== 'object' || !('resolve' in tag) || (tag.tag !== INT_TAG && tag.tag !== FLOAT_TAG)) return tag;
    const scalar = tag as ScalarTag;
    return {
      ...scalar,
      resolve: (source: string, onError: (message: string) => void, options: Parameters<ScalarTag['resolve']>[2]) =>
        losslessNumber(source, scalar.resolve(source, onError, options)),
    } as ScalarTag;
  });
}

/** Writes a `LosslessNumber` as its digits, which YAML reads back as the same number. */
const losslessNumberTag: ScalarTag = {
  identify: (value) => isLosslessNumber(value),
  default: true,
  tag: FLOAT_TAG,
  test: /^(?!)$/,
  resolve: (source) => source,
  stringify: (item) => String((item as { value: unknown }).value),
};

/**
 * Reads YAML into a tree: merge keys (`<<`) resolved, integers of any size and decimals kept exactly; several
 * documents give an array of them. Aliases are limited by the library, so an expanding alias bomb fails.
 */
export function readYaml(text: string): unknown {
  const docs = parseAllDocuments(text, { merge: true, intAsBigInt: true, customTags: numberTags, prettyErrors: true });
  const list = Array.isArray(docs) ? docs : [docs];
  for (const doc of list) {
    const error = doc.errors[0];
    if (error) throw new Error(error.message);
  }
  const values = list.map((doc) => doc.toJS({ maxAliasCount: 100 }));
  if (values.length === 0) return null;
  return values.length === 1 ? values[0] : values;
}

// Plain scalars that a YAML 1.1 reader (most tools still read 1.1) takes for something other than text: booleans
// (`NO`, `yes`, `on`), null (`~`), sexagesimal, octal and binary integers, floats, dates, merge and value keys.
// YAML 1.2's own types are quoted by the library already.
const YAML11_NOT_TEXT = new RegExp(
  '^(?:' +
    [
      'yes|Yes|YES|no|No|NO|true|True|TRUE|false|False|FALSE|on|On|ON|off|Off|OFF',
      '~|null|Null|NULL|',
      '[-+]?0b[01_]+|[-+]?0[0-7_]+|[-+]?(?:0|[1-9][0-9_]*)|[-+]?0x[0-9a-fA-F_]+|[-+]?[1-9][0-9_]*(?::[0-5]?[0-9])+',
      '[-+]?(?:[0-9][0-9_]*)?\\.[0-9_]*(?:[eE][-+]?[0-9]+)?|[-+]?[0-9][0-9_]*(?::[0-5]?[0-9])+\\.[0-9_]*',
      '[-+]?\\.(?:inf|Inf|INF)|\\.(?:nan|NaN|NAN)',
      '[0-9]{4}-[0-9]{1,2}-[0-9]{1,2}(?:(?:[Tt]|[ \\t]+)[0-9]{1,2}:[0-9]{2}:[0-9]{2}(?:\\.[0-9]*)?(?:[ \\t]*(?:Z|[-+][0-9]{1,2}(?::[0-9]{2})?))?)?',
      '<<|=',
    ].join('|') +
    ')$',
);

function quoted(text: string): Scalar {
  const node = new Scalar(text);
  node.type = Scalar.QUOTE_DOUBLE;
  return node;
}

/** The tree with every string that a YAML 1.1 reader would misread (values and keys) as a quoted scalar node. */
function guardYaml11(value: unknown): unknown {
  if (typeof value === 'string') return YAML11_NOT_TEXT.test(value) ? quoted(value) : value;
  if (Array.isArray(value)) return value.map(guardYaml11);
  if (!isObject(value)) return value;
  const entries = Object.entries(value as Record<string, unknown>);
  if (!entries.some(([key]) => YAML11_NOT_TEXT.test(key))) {
    return Object.fromEntries(entries.map(([key, item]) => [key, guardYaml11(item)]));
  }
  return new Map(entries.map(([key, item]) => [YAML11_NOT_TEXT.test(key) ? quoted(key) : key, guardYaml11(item)]));
}

/**
 * YAML text of a tree (block style, two spaces), without a final line feed. Text that a YAML 1.1 reader would take
 * for a boolean, null, number or date is quoted, so both 1.1 and 1.2 readers get the same tree back.
 */
export function writeYaml(tree: unknown): string {
  return stringify(guardYaml11(tree), { customTags: [losslessNumberTag], lineWidth: 0, aliasDuplicateObjects: false }).replace(/\n$/, '');
}

// YAML through the `yaml` library, with numbers kept as their lexemes in both directions.
import { isScalar, parseAllDocuments, stringify, type ScalarTag, type Tags } from 'yaml';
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

/** YAML text of a tree (block style, two spaces), without a final line feed. */
export function writeYaml(tree: unknown): string {
  return stringify(tree, { customTags: [losslessNumberTag], lineWidth: 0, aliasDuplicateObjects: false }).replace(/\n$/, '');
}

export const CATEGORIES = ['Length', 'Mass', 'Temperature', 'Speed', 'Area', 'Volume', 'Digital'] as const;
export type Category = (typeof CATEGORIES)[number];

type LinearUnits = Array<[unit: string, factor: number]>;

/**
 * Each unit's factor to its category's base unit (m, kg, m/s, m², L, B), by definition: the international yard and
 * pound (0.9144 m, 0.45359237 kg), the US gallon (231 in³) and its parts, the nautical mile (1852 m).
 */
const LINEAR: Record<Exclude<Category, 'Temperature'>, LinearUnits> = {
  Length: [['m', 1], ['km', 1000], ['cm', 0.01], ['mm', 0.001], ['in', 0.0254], ['ft', 0.3048], ['yd', 0.9144], ['mi', 1609.344], ['nm', 1e-9]],
  Mass: [['kg', 1], ['g', 0.001], ['mg', 1e-6], ['lb', 0.45359237], ['oz', 0.45359237 / 16], ['t', 1000], ['st', 0.45359237 * 14]],
  Speed: [['m/s', 1], ['km/h', 1 / 3.6], ['mph', 0.44704], ['knot', 1852 / 3600], ['ft/s', 0.3048]],
  Area: [['m²', 1], ['km²', 1e6], ['cm²', 1e-4], ['ha', 1e4], ['acre', 4046.8564224], ['ft²', 0.09290304], ['in²', 0.00064516]],
  Volume: [['L', 1], ['mL', 0.001], ['m³', 1000], ['gal', 3.785411784], ['fl oz', 3.785411784 / 128], ['cup', 3.785411784 / 16],
    ['tbsp', 3.785411784 / 256], ['tsp', 3.785411784 / 768]],
  Digital: [['B', 1], ['KB', 1024], ['MB', 1048576], ['GB', 1073741824], ['TB', 1099511627776]],
};

const TEMPERATURE_UNITS = ['°C', '°F', 'K'];

export function unitsOf(category: Category): string[] {
  return category === 'Temperature' ? TEMPERATURE_UNITS : LINEAR[category].map(([unit]) => unit);
}

function toCelsius(value: number, unit: string): number {
  if (unit === '°F') return ((value - 32) * 5) / 9;
  if (unit === 'K') return value - 273.15;
  return value;
}

function fromCelsius(celsius: number, unit: string): number {
  if (unit === '°F') return (celsius * 9) / 5 + 32;
  if (unit === 'K') return celsius + 273.15;
  return celsius;
}

export function convertUnit(category: Category, value: number, from: string, to: string): number {
  if (category === 'Temperature') return fromCelsius(toCelsius(value, from), to);
  const factor = (unit: string) => {
    const found = LINEAR[category].find(([u]) => u === unit);
    if (!found) throw new Error(`Unknown unit ${unit} in ${category}`);
    return found[1];
  };
  return (value * factor(from)) / factor(to);
}

/** The value field's number: the leading number of the text ("," or "." before the decimals), NaN when there is none. */
export const readValue = (text: string): number => parseFloat(text.replace(',', '.'));

const decimalSeparator = (locale: string) =>
  new Intl.NumberFormat(locale).formatToParts(1.5).find((part) => part.type === 'decimal')?.value ?? '.';

/**
 * Main result: 8 significant digits, in the shortest form that reads back (exponent form when tiny or huge), with the
 * locale's decimal separator.
 */
export function formatMain(value: number, locale = 'en-US'): string {
  return String(Number(value.toPrecision(8))).replace('.', decimalSeparator(locale));
}

/**
 * Table entry: 6 significant digits in the locale's number format (1 m is 0,000621371 mi, not 0,001); exponent form
 * where plain digits would run long.
 */
export function formatTableEntry(value: number, locale = 'en-US'): string {
  const size = Math.abs(value);
  const notation = size !== 0 && (size < 1e-6 || size >= 1e15) ? 'scientific' : 'standard';
  return value.toLocaleString(locale, { maximumSignificantDigits: 6, notation });
}

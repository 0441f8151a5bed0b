import type { Lang } from '../../kit/texts';

export type OptionType = 'slider' | 'number' | 'dropdown' | 'color' | 'toggle';

/** One setting of a converter: what the row control shows and the value it starts with. */
export interface OptionRecord {
  /** Key in the values map. */
  id: string;
  label: string;
  tooltip: string;
  type: OptionType;
  defaultValue: OptionValue;
  min?: number;
  max?: number;
  /** Slider step; 1 when absent. */
  step?: number;
  /** Suffix of a slider's value ("%" when absent) or of each drop-down choice (none when absent). */
  unit?: string;
  /** Drop-down values. */
  choices?: string[];
  /** Labels shown for `choices`, same order (filled in by the list functions for the chosen language). */
  choiceLabels?: string[];
  /** The row belongs to the advanced options dialog. */
  isAdvanced?: boolean;
  /** Image: offered only for lossy targets. */
  lossyOnly?: boolean;
  /** Image: offered only for targets without transparency. */
  noAlphaOnly?: boolean;
}

/** Slider → number; number field → number or "" (cleared); toggle → boolean; colour → "#rrggbb"; drop-down → choice text. */
export type OptionValue = number | string | boolean;
export type OptionValues = Record<string, OptionValue>;

/** Converter family a saved template belongs to. */
export type ConverterType = 'image' | 'media' | 'data';

export type { Lang };

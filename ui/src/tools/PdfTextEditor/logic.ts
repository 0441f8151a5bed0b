// Text boxes as the editor offers them: size range, first colour and the picker's colour text.
import { colourOf } from '../../engines/pdf/jobs/rules/place';

export const SIZE = { min: 6, max: 72, initial: 16 } as const;
export const INITIAL_COLOR = '#e11';

/** The colour text as a colour picker holds it: "#" and six lower-case digits. */
export function pickerValue(text: string): string {
  return `#${colourOf(text)
    .map((c) => Math.round(c * 255).toString(16).padStart(2, '0'))
    .join('')}`;
}

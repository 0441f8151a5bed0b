// Page numbers: the default position and the starting number as typed (where numbers go is the stamping job's rule).
import type { NumberPosition } from '../../engines/pdf/jobs/rules/stamp';

export const DEFAULT_POSITION: NumberPosition = 'bottom-center';

/** The starting number from the field's text: a whole number, and 0 when the field is empty or unreadable. */
export function startNumber(field: string): number {
  const value = Math.trunc(Number(field.trim()));
  return Number.isFinite(value) ? value : 0;
}

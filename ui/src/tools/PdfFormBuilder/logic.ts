// Field names: the one a new field gets, and the one the editing library finds already taken (the fields themselves
// and their widgets are the placing job's rules).
import type { FieldType } from '../../engines/pdf/jobs/rules/place';

/** The name a new field gets: "campo" or "check" and the count of fields before it plus 1, whatever their kinds. */
export function newFieldName(type: FieldType, fieldsBefore: number): string {
  return `${type === 'checkbox' ? 'check' : 'campo'}${fieldsBefore + 1}`;
}

/** The field name a save failed on because the document already uses it, or undefined for any other failure. */
export function takenFieldName(cause: unknown): string | undefined {
  return /A field already exists with the specified name: "(.*)"/.exec(cause instanceof Error ? cause.message : '')?.[1];
}

// The name a new form field gets (the fields themselves and their widgets are the placing job's rules).
import type { FieldType } from '../../engines/pdf/jobs/rules/place';

/** The name a new field gets: "campo" or "check" and the count of fields before it plus 1, whatever their kinds. */
export function newFieldName(type: FieldType, fieldsBefore: number): string {
  return `${type === 'checkbox' ? 'check' : 'campo'}${fieldsBefore + 1}`;
}

// Form fields placed on pages: their default and saved names, sizes and the widget rectangle on the page.
import type { PageFrame } from '../../pdf/geometry';
import { placedAnchor, type Anchor, type Placement } from '../../pdf/placement';

export type FieldType = 'text' | 'checkbox';

export interface FormField extends Placement {
  type: FieldType;
  name: string;
}

/** Width and height in points of each kind of field, as read upright. */
export const FIELD_SIZE: Record<FieldType, { width: number; height: number }> = {
  text: { width: 150, height: 20 },
  checkbox: { width: 16, height: 16 },
};

/** The name a new field gets: "campo" or "check" and the count of fields before it plus 1, whatever their kinds. */
export function newFieldName(type: FieldType, fieldsBefore: number): string {
  return `${type === 'checkbox' ? 'check' : 'campo'}${fieldsBefore + 1}`;
}

/**
 * The names fields are saved under, in list order: an emptied name becomes "field" and the list position from
 * 1, and a name already taken gets "_" until it is free. Fields on pages that do not exist get null and take no name.
 */
export function savedFieldNames(fields: readonly Pick<FormField, 'page' | 'name'>[], pageExists: (page: number) => boolean): (string | null)[] {
  const used = new Set<string>();
  return fields.map((field, i) => {
    if (!pageExists(field.page)) return null;
    let name = field.name || `field${i + 1}`;
    while (used.has(name)) name += '_';
    used.add(name);
    return name;
  });
}

/** The widget as the editing library takes it: top-left corner at the placement point on the page as shown, upright. */
export function widgetPlacement(frame: PageFrame, field: FormField): Anchor & { width: number; height: number } {
  const size = FIELD_SIZE[field.type];
  return { ...placedAnchor(frame, field, size.height), ...size };
}

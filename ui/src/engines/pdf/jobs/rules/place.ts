// Items placed by clicking page previews, as the placing jobs write them: form fields and text boxes.
import { hexToRgb } from '../../../../kit/color';
import type { PageFrame } from '../../../../pdf/model/geometry';
import { placedAnchor, type Anchor, type Placement } from '../../../../pdf/model/placement';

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

export interface TextItem extends Placement {
  text: string;
  /** Points. */
  size: number;
  /** A hexadecimal colour text (see colourOf). */
  color: string;
}

const HEX_COLOUR = /^#?([0-9a-f]{3}|[0-9a-f]{6})$/i;

/** Red, green and blue from 0 to 1 of a colour text: 3 or 6 hexadecimal digits, "#" optional; anything else is black. */
export function colourOf(text: string): [number, number, number] {
  const match = HEX_COLOUR.exec(text);
  if (!match) return [0, 0, 0];
  const { r, g, b } = hexToRgb(match[1]);
  return [r / 255, g / 255, b / 255];
}

/** Where the text's baseline starts: `size` points below the placement point on the page as shown, running upright. */
export function baselineOf(frame: PageFrame, item: TextItem): Anchor {
  return placedAnchor(frame, item, item.size);
}

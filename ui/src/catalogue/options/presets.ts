import type { ConverterType, OptionValues } from './model';

export const PRESETS_KEY = 'zelto-presets';
export const PRESET_NAME_MAX = 35;

/** A saved template: a whole option values map for one converter type and target format. */
export interface SavedPreset {
  id: string;
  name: string;
  type: ConverterType;
  format: string;
  values: OptionValues;
  /** Always false for the user's templates; a default template has no delete button. */
  isDefault: boolean;
}

type PresetStorage = Pick<Storage, 'getItem' | 'setItem'>;

/** Every stored template; a missing, unreadable or non-array store reads as empty. */
export function readPresets(storage: PresetStorage = localStorage): SavedPreset[] {
  let text: string | null;
  try {
    text = storage.getItem(PRESETS_KEY);
  } catch {
    return [];
  }
  if (!text) return [];
  try {
    const parsed: unknown = JSON.parse(text);
    return Array.isArray(parsed) ? (parsed as SavedPreset[]) : [];
  } catch (error) {
    console.error('The saved templates are not valid JSON; treating them as empty.', error);
    return [];
  }
}

/** Templates saved for this converter type and target format, in stored order. */
export function presetsFor(type: ConverterType, format: string, storage: PresetStorage = localStorage): SavedPreset[] {
  return readPresets(storage).filter((p) => p && p.type === type && p.format === format);
}

/** The name as stored: trimmed, at most 35 characters. */
export function presetName(typed: string): string {
  return typed.trim().slice(0, PRESET_NAME_MAX);
}

/**
 * Appends a template holding a copy of `values` and returns it; null (nothing saved) when the trimmed name is empty.
 * An unreadable store is replaced by an array holding the new template only.
 */
export function savePreset(
  entry: { name: string; type: ConverterType; format: string; values: OptionValues },
  storage: PresetStorage = localStorage,
  now: number = Date.now(),
): SavedPreset | null {
  const name = presetName(entry.name);
  if (!name) return null;
  const preset: SavedPreset = {
    id: `custom-${now}`,
    name,
    type: entry.type,
    format: entry.format,
    values: { ...entry.values },
    isDefault: false,
  };
  storage.setItem(PRESETS_KEY, JSON.stringify([...readPresets(storage), preset]));
  return preset;
}

/** Removes the template with this id. */
export function deletePreset(id: string, storage: PresetStorage = localStorage): void {
  storage.setItem(PRESETS_KEY, JSON.stringify(readPresets(storage).filter((p) => p?.id !== id)));
}

/** The template's values over the current ones; options the template does not hold keep their current value. */
export function applyPreset(current: OptionValues, preset: Pick<SavedPreset, 'values'>): OptionValues {
  return { ...current, ...(preset.values ?? {}) };
}

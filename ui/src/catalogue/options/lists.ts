import { ENGLISH_CHOICE_LABELS, ENGLISH_OPTION_TEXTS } from './english';
import type { OptionRecord, OptionValues } from './model';
import { AUDIO_OPTIONS, DATA_OPTIONS, IMAGE_OPTIONS, VIDEO_OPTIONS } from './tables';

const LOSSY_IMAGE_TARGETS = new Set(['jpeg', 'jpg', 'webp', 'avif']);
const TRANSPARENT_IMAGE_TARGETS = new Set(['png', 'webp', 'avif', 'gif', 'tiff']);
const AUDIO_TARGETS = new Set(['mp3', 'wav', 'aac', 'flac', 'ogg', 'opus']);
const AUDIO_BITRATE_TARGETS = new Set(['mp3', 'aac', 'opus', 'ogg']);

/** How a drop-down choice is shown: the English word where one exists (English only), else the text capitalised. */
export function choiceLabel(choice: string, english: boolean): string {
  if (english && Object.hasOwn(ENGLISH_CHOICE_LABELS, choice)) return ENGLISH_CHOICE_LABELS[choice];
  return choice.charAt(0).toUpperCase() + choice.slice(1);
}

/** A copy of the record in the chosen language, its choice labels filled in. */
function localise(record: OptionRecord, english: boolean): OptionRecord {
  const texts = english ? ENGLISH_OPTION_TEXTS[record.id] : undefined;
  const copy: OptionRecord = { ...record, ...(texts ?? {}) };
  if (record.choices) {
    copy.choices = [...record.choices];
    copy.choiceLabels = record.choices.map((c) => (record.unit ? `${c}${record.unit}` : choiceLabel(c, english)));
  }
  return copy;
}

function finish(records: readonly OptionRecord[], english: boolean): OptionRecord[] {
  return records.map((r) => {
    const { targets: _targets, ...rest } = r as OptionRecord & { targets?: unknown };
    return localise(rest, english);
  });
}

/** Image options for a target format (any case): `quality` only for lossy targets, `bgColor` only without transparency. */
export function imageOptions(target: string, english = false): OptionRecord[] {
  const t = target.toLowerCase();
  return finish(
    IMAGE_OPTIONS.filter((o) => (!o.lossyOnly || LOSSY_IMAGE_TARGETS.has(t)) && (!o.noAlphaOnly || !TRANSPARENT_IMAGE_TARGETS.has(t))),
    english,
  );
}

/** Data options for a target format (json, csv, tsv have some; other targets none). All are basic. */
export function dataOptions(target: string, english = false): OptionRecord[] {
  const t = target.toLowerCase();
  return finish(DATA_OPTIONS.filter((o) => o.targets.includes(t)), english);
}

/** True for the audio targets (mp3, wav, aac, flac, ogg, opus); the media converter uses the video list otherwise. */
export function isAudioTarget(target: string): boolean {
  return AUDIO_TARGETS.has(target.toLowerCase());
}

/** Audio options for a target format: `bitrate` only for mp3, aac, opus and ogg. */
export function audioOptions(target: string, english = false): OptionRecord[] {
  const t = target.toLowerCase();
  return finish(AUDIO_OPTIONS.filter((o) => o.id !== 'bitrate' || AUDIO_BITRATE_TARGETS.has(t)), english);
}

/** Video options for a target format: gif drops `crf`, `removeAudio`, `audioBitrate`; `preset` only for mp4. */
export function videoOptions(target: string, english = false): OptionRecord[] {
  const t = target.toLowerCase();
  const gifOmits = new Set(['crf', 'removeAudio', 'audioBitrate']);
  return finish(
    VIDEO_OPTIONS.filter((o) => !(t === 'gif' && gifOmits.has(o.id)) && (o.id !== 'preset' || t === 'mp4')),
    english,
  );
}

/** The media converter's list: audio options for audio targets, video options for the rest. */
export function mediaOptions(target: string, english = false): OptionRecord[] {
  return isAudioTarget(target) ? audioOptions(target, english) : videoOptions(target, english);
}

/** The defaults map of a list: each record's `defaultValue` by id. */
export function defaultValues(options: readonly OptionRecord[]): OptionValues {
  return Object.fromEntries(options.map((o) => [o.id, o.defaultValue]));
}

/** Rows shown in the converter itself. */
export function basicOptions(options: readonly OptionRecord[]): OptionRecord[] {
  return options.filter((o) => !o.isAdvanced);
}

/** Rows of the advanced options dialog. */
export function advancedOptions(options: readonly OptionRecord[]): OptionRecord[] {
  return options.filter((o) => o.isAdvanced);
}

/** A number field's value as a number: a cleared field ("") and anything unparsable count as 0. */
export function numberValue(value: unknown): number {
  const n = typeof value === 'number' ? value : Number.parseFloat(String(value ?? ''));
  return Number.isFinite(n) ? n : 0;
}

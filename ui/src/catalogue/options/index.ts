// Option model shared by the image, media and data converters.
export type { ConverterType, OptionRecord, OptionType, OptionValue, OptionValues } from './model';
export {
  advancedOptions,
  audioOptions,
  basicOptions,
  choiceLabel,
  dataOptions,
  defaultValues,
  imageOptions,
  isAudioTarget,
  mediaOptions,
  numberValue,
  videoOptions,
} from './lists';
export { applyPreset, deletePreset, presetsFor, readPresets, savePreset, PRESETS_KEY, type SavedPreset } from './presets';
export { optionTexts } from './texts';

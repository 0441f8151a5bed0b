// The converters' shared view pieces: target format cards and the option controls built from the catalogue's option lists.
export { FormatCards, useFormatCardStyles } from './FormatCards';
export { OptionRow } from './OptionRow';
export { PresetSelector } from './PresetSelector';
export { AdvancedOptionsModal } from './AdvancedOptionsModal';

export { formatInfo, formatCardName, FORMAT_INFO_ES, FORMAT_INFO_EN, type FormatRecord } from './formatInfo';
export { conversionPagePath, CONVERSION_PAGES, splitConversionKey, type PageRurovuder } from './conversions';
export { fileCategory, fileExtension, CATEGORY_SETS, type FileCategory } from './fileCategory';
export { CONVERSION_MATRIX } from './matrix';

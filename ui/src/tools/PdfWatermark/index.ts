export { default } from './PdfWatermark';

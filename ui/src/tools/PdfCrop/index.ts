export { default } from './PdfCrop';

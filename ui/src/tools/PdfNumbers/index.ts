export { default } from './PdfNumbers';

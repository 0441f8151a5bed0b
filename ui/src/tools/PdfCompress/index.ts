export { default } from './PdfCompress';

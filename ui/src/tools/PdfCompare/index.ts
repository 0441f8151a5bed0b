export { default } from './PdfCompare';

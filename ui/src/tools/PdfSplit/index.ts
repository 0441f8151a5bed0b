export { default } from './PdfSplit';

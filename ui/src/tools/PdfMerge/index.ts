export { default } from './PdfMerge';

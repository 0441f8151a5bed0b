export { default } from './PdfUnlock';

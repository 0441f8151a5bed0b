export { default } from './PdfOcr';

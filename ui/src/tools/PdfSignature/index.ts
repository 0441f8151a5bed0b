export { default } from './PdfSignature';

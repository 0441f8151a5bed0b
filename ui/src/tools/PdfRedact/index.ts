export { default } from './PdfRedact';

export { default } from './PdfMetadata';

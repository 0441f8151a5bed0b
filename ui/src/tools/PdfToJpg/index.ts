export { default } from './PdfToJpg';

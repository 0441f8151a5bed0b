export { default } from './PdfArchive';

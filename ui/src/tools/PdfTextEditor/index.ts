export { default } from './PdfTextEditor';

export { default } from './PdfFormBuilder';

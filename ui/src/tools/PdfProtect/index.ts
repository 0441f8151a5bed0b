export { default } from './PdfProtect';

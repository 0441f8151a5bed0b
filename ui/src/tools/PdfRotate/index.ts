export { default } from './PdfRotate';

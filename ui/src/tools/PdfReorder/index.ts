export { default } from './PdfReorder';

export { default } from './PdfExtractPages';

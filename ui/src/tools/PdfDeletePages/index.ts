export { default } from './PdfDeletePages';

export { default } from './PdfImgToPdf';

export { default } from './PdfRepair';

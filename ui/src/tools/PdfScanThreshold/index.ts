export { default } from './PdfScanThreshold';

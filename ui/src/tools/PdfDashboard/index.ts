export { default } from './PdfDashboard';

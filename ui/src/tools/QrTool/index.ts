export { default } from './QrTool';

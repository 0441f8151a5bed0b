export { default } from './JsonFormatTool';

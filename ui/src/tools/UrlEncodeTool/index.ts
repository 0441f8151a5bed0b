export { default } from './UrlEncodeTool';

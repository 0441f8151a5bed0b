export { default } from './MorseTool';

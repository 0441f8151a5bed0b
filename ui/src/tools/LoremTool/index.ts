export { default } from './LoremTool';

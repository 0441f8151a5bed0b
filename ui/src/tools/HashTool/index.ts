export { default } from './HashTool';

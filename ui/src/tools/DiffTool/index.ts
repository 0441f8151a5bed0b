export { default } from './DiffTool';

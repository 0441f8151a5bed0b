export { default } from './UuidTool';

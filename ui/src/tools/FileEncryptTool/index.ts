export { default } from './FileEncryptTool';

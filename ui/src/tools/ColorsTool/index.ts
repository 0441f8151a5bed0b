export { default } from './ColorsTool';

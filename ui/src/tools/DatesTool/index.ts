export { default } from './DatesTool';

export { default } from './TimestampTool';

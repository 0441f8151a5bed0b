export { default } from './TimezonesTool';

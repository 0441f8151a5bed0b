export { default } from './CodeFormatter';

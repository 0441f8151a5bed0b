export { default } from './TextSort';

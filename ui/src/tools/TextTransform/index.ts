export { default } from './TextTransform';

export { default } from './Decompressor';

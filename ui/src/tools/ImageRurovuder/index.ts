export { default } from './ImageRurovuder';

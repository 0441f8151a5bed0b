export { default } from './MediaRurovuder';

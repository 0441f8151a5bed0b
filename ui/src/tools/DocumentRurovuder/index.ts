export { default } from './DocumentRurovuder';

export { default } from './OfficeRurovuder';

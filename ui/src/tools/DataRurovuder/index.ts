export { default } from './DataRurovuder';

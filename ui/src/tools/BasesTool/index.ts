export { default } from './BasesTool';

export { default } from './Base64Tool';

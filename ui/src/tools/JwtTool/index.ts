export { default } from './JwtTool';

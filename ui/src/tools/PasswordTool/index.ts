export { default } from './PasswordTool';

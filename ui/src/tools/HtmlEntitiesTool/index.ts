export { default } from './HtmlEntitiesTool';

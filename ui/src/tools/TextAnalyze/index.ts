export { default } from './TextAnalyze';

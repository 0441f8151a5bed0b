export { default } from './UnitsTool';

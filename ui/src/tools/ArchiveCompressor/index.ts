export { default } from './ArchiveCompressor';

declare module 'qrcode/lib/core/segments.js' {
  const Segments: { fromArray(array: unknown[]): unknown[] };
  export default Segments;
}

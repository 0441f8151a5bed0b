/** The distinct buffers inside a message (typed arrays and buffers, in objects and arrays), to transfer rather than copy. */
export function transferables(value: unknown, found: Set<ArrayBuffer> = new Set()): ArrayBuffer[] {
  if (value instanceof ArrayBuffer) found.add(value);
  else if (ArrayBuffer.isView(value)) {
    if (value.buffer instanceof ArrayBuffer) found.add(value.buffer);
  } else if (Array.isArray(value)) value.forEach((item) => transferables(item, found));
  else if (value && typeof value === 'object' && !(value instanceof Blob)) Object.values(value).forEach((item) => transferables(item, found));
  return [...found];
}

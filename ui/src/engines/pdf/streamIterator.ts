/**
 * Makes ReadableStream async-iterable where the engine lacks it (WebKit): the renderer reads text content with
 * `for await` over a stream, and getTextContent fails there without it. Installed once; a no-op elsewhere.
 */
export function installStreamIterator(): void {
  if (typeof ReadableStream === 'undefined') return;
  const proto = ReadableStream.prototype as unknown as Record<PropertyKey, unknown>;
  if (typeof proto[Symbol.asyncIterator] === 'function') return;
  async function* values(this: ReadableStream, { preventCancel = false } = {}) {
    const reader = this.getReader();
    let finished = false;
    try {
      for (;;) {
        const { done, value } = await reader.read();
        if (done) {
          finished = true;
          return;
        }
        yield value;
      }
    } finally {
      if (!finished && !preventCancel) await reader.cancel().catch(() => undefined);
      reader.releaseLock();
    }
  }
  proto.values = values;
  proto[Symbol.asyncIterator] = values;
}

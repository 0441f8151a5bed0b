/*
 * Holds the two halves of a bridge between page and host, joined by DOM events on the shared
 * document. A call gets an id in the page script, travels as zelto-host:call to the isolated
 * script, goes to the native handler, and returns as zelto-host:reply with the same id, which
 * settles the waiting promise. Drops go one way: the isolated script passes the host's JSON on as
 * zelto-host:drop, and the page script turns it into drag events. Event names and JSON fields
 * appear in both scripts and must be changed together.
 */
#pragma once

// Scripts injected at document start into the main frame of our own pages only.
//
// The message handler lives in an isolated script world, so neither the page's own scripts nor
// any frame of another origin can reach it. The page world gets window.__ZELTO_HOST__, whose
// invoke() talks to the isolated world through DOM events carrying JSON text: only data crosses,
// never code.

namespace zelto::gtk {

// WebKit keeps message handlers separate for each script world, so the handler and
// kIsolatedWorldScript must be registered under this same name for the script to find it.
inline constexpr const char* kBridgeWorld = "zelto-bridge";
// Also written out in kIsolatedWorldScript as messageHandlers.zelto; a change here needs the same
// change there.
inline constexpr const char* kMessageHandler = "zelto";

// A second run returns at once, so pending calls survive. Arguments that cannot become JSON reject
// the promise before anything is sent, and a reply whose id is not pending is ignored. A HostFile
// or HostBlob is built empty; its real byte range sits in a WeakMap, and the overridden members
// read from that. Slicing only narrows the range: for 100 bytes, slice(-30, 90) covers 70 to 90,
// and slice(5) of that covers 75 to 90. Reading 20 MiB takes three requests, of 8, 8 and 4 MiB.
inline constexpr const char* kPageWorldScript = R"JS((() => {
  if (window.__ZELTO_HOST__) return;
  const pending = new Map();
  let nextId = 0;
  document.addEventListener('zelto-host:reply', (event) => {
    if (typeof event.detail !== 'string') return;
    let answer;
    try { answer = JSON.parse(event.detail); } catch { return; }
    const call = pending.get(answer.id);
    if (!call) return;
    pending.delete(answer.id);
    if ('error' in answer) call.reject(answer.error); else call.resolve(answer.value);
  });
  const invoke = (command, args = {}) => new Promise((resolve, reject) => {
    const id = ++nextId;
    let detail;
    try {
      detail = JSON.stringify({ id, command: String(command), args: args === undefined ? {} : args });
    } catch (error) {
      reject(String(error && error.message !== undefined ? error.message : error));
      return;
    }
    pending.set(id, { resolve, reject });
    document.dispatchEvent(new CustomEvent('zelto-host:call', { detail }));
  });

  // Files dropped on the window arrive as tokens and sizes, not bytes: each becomes a File whose
  // bytes are read from the host by range when the page reads them, so a large drop costs the page
  // nothing up front. File[Symbol.for('zelto.hostFile')] gives { token, url, size } to code that
  // reads in slices itself or hands the token to the host.
  const HOST_FILE = Symbol.for('zelto.hostFile');
  const PIECE = 8 << 20;
  const sources = new WeakMap();
  const readRange = async (url, offset, length) => {
    const response = await fetch(`${url}?offset=${offset}&length=${length}`);
    if (!response.ok) {
      let reason = `status ${response.status}`;
      try { reason = (await response.json()).error || reason; } catch {}
      throw new DOMException(`The dropped file cannot be read: ${reason}`, 'NotReadableError');
    }
    return new Uint8Array(await response.arrayBuffer());
  };
  const readAll = async ({ url, start, end }) => {
    const out = new Uint8Array(end - start);
    for (let at = start; at < end; at += PIECE) {
      out.set(await readRange(url, at, Math.min(PIECE, end - at)), at - start);
    }
    return out;
  };
  // Blob.slice's index rule: negative counts from the end, then clamped to the blob.
  const relative = (value, fallback, size) => {
    if (value === undefined) return fallback;
    const n = Math.trunc(Number(value)) || 0;
    return n < 0 ? Math.max(size + n, 0) : Math.min(n, size);
  };
  class HostBlob extends Blob {
    constructor(source, type) { super([], { type }); sources.set(this, source); }
  }
  class HostFile extends File {
    constructor(d) {
      super([], String(d.name), { type: String(d.type || ''), lastModified: Number(d.lastModified) || 0 });
      sources.set(this, { url: String(d.url), token: String(d.token), start: 0, end: Number(d.size) || 0 });
    }
    get [HOST_FILE]() {
      const s = sources.get(this);
      return { token: s.token, url: s.url, size: s.end };
    }
  }
  const lazy = {
    size: { get() { const s = sources.get(this); return s.end - s.start; } },
    arrayBuffer: { value() { return readAll(sources.get(this)).then((bytes) => bytes.buffer); } },
    bytes: { value() { return readAll(sources.get(this)); } },
    text: { value() { return readAll(sources.get(this)).then((bytes) => new TextDecoder().decode(bytes)); } },
    stream: {
      value() {
        const s = sources.get(this);
        let at = s.start;
        return new ReadableStream({
          async pull(controller) {
            if (at >= s.end) { controller.close(); return; }
            const length = Math.min(PIECE, s.end - at);
            const piece = await readRange(s.url, at, length);
            at += length;
            controller.enqueue(piece);
          },
        });
      },
    },
    slice: {
      value(start, end, type) {
        const s = sources.get(this);
        const size = s.end - s.start;
        const from = relative(start, 0, size);
        const to = Math.max(from, relative(end, size, size));
        return new HostBlob({ ...s, start: s.start + from, end: s.start + to },
                            type === undefined ? '' : String(type));
      },
    },
  };
  Object.defineProperties(HostBlob.prototype, lazy);
  Object.defineProperties(HostFile.prototype, lazy);

  // The bridge's isolated world hands each drop over as JSON; it reaches the page as ordinary
  // dragenter/dragover/drop events at the drop point, so every drop area works unchanged.
  document.addEventListener('zelto-host:drop', (event) => {
    if (typeof event.detail !== 'string') return;
    let drop;
    try { drop = JSON.parse(event.detail); } catch { return; }
    const transfer = new DataTransfer();
    for (const file of drop.files) transfer.items.add(new HostFile(file));
    const target = document.elementFromPoint(drop.x, drop.y) || document.body || document.documentElement;
    const init = { bubbles: true, cancelable: true, composed: true, clientX: drop.x, clientY: drop.y,
                   dataTransfer: transfer };
    for (const type of ['dragenter', 'dragover', 'drop']) target.dispatchEvent(new DragEvent(type, init));
  });

  Object.defineProperty(window, '__ZELTO_HOST__', {
    value: Object.freeze({ invoke, droppedFile: (descriptor) => new HostFile(descriptor) }),
    enumerable: false, configurable: false, writable: false,
  });
})();)JS";

// Relies on postMessage returning a promise for the host's answer. An undefined result becomes
// null, since JSON would drop the field; a failure sets error instead, and the page script rejects
// whenever that field is present. __zeltoDeliverDrop expects JSON text, not an object, because the
// page script ignores a detail that is not a string. Event dispatch is synchronous, so the page's
// drop handlers have been called by the time it returns the number of files.
inline constexpr const char* kIsolatedWorldScript = R"JS((() => {
  const handler = window.webkit.messageHandlers.zelto;
  document.addEventListener('zelto-host:call', async (event) => {
    if (typeof event.detail !== 'string') return;
    let call;
    try { call = JSON.parse(event.detail); } catch { return; }
    const answer = { id: call.id };
    try {
      const value = await handler.postMessage({ command: call.command, args: call.args });
      answer.value = value === undefined ? null : value;
    } catch (error) {
      answer.error = String(error && error.message !== undefined ? error.message : error);
    }
    document.dispatchEvent(new CustomEvent('zelto-host:reply', { detail: JSON.stringify(answer) }));
  });

  // Files dropped on the window arrive here from the host (tokens, names, sizes); the page world
  // turns them into drop events.
  window.__zeltoDeliverDrop = (payload) => {
    document.dispatchEvent(new CustomEvent('zelto-host:drop', { detail: payload }));
    return JSON.parse(payload).files.length;
  };
})();)JS";

}  // namespace zelto::gtk

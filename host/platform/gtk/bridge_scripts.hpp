#pragma once

// Scripts injected at document start into the main frame of our own pages only.
//
// The message handler lives in an isolated script world, so neither the page's own scripts nor
// any frame of another origin can reach it. The page world gets window.__ZELTO_HOST__, whose
// invoke() talks to the isolated world through DOM events carrying JSON text: only data crosses,
// never code.

namespace zelto::gtk {

inline constexpr const char* kBridgeWorld = "zelto-bridge";
inline constexpr const char* kMessageHandler = "zelto";
inline constexpr const char* kDropPathPrefix = "/.zelto-drop/";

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
  Object.defineProperty(window, '__ZELTO_HOST__', {
    value: Object.freeze({ invoke }), enumerable: false, configurable: false, writable: false,
  });
})();)JS";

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

  // Files dropped on the window arrive here from the host as one-time URLs; they reach the page
  // as ordinary dragenter/dragover/drop events whose DataTransfer holds real File objects.
  window.__zeltoDeliverDrop = async (payload) => {
    const { x, y, files } = JSON.parse(payload);
    const dropped = await Promise.all(files.map(async (file) => {
      const response = await fetch(file.url);
      const blob = await response.blob();
      return new File([blob], file.name, { type: file.type, lastModified: file.lastModified });
    }));
    const transfer = new DataTransfer();
    for (const file of dropped) transfer.items.add(file);
    const target = document.elementFromPoint(x, y) || document.body || document.documentElement;
    const init = { bubbles: true, cancelable: true, composed: true, clientX: x, clientY: y,
                   dataTransfer: transfer };
    for (const type of ['dragenter', 'dragover', 'drop']) {
      target.dispatchEvent(new DragEvent(type, init));
    }
    return dropped.length;
  };
})();)JS";

}  // namespace zelto::gtk

const wait = async (fn, ms = 300000) => {
  const start = Date.now();
  for (;;) {
    const value = fn();
    if (value) return value;
    if (Date.now() - start > ms) throw new Error('timed out');
    await new Promise((r) => setTimeout(r, 100));
  }
};
const find = (selector) => {
  const walk = (root) => {
    const hit = root.querySelector(selector);
    if (hit) return hit;
    for (const el of root.querySelectorAll('*')) if (el.shadowRoot) { const f = walk(el.shadowRoot); if (f) return f; }
    return null;
  };
  return walk(document);
};
const rate = 44100, seconds = 2, channels = 2, frames = rate * seconds;
const buffer = new ArrayBuffer(44 + frames * channels * 2);
const view = new DataView(buffer);
const text = (offset, s) => [...s].forEach((c, i) => view.setUint8(offset + i, c.charCodeAt(0)));
text(0, 'RIFF'); view.setUint32(4, 36 + frames * channels * 2, true); text(8, 'WAVE'); text(12, 'fmt ');
view.setUint32(16, 16, true); view.setUint16(20, 1, true); view.setUint16(22, channels, true); view.setUint32(24, rate, true);
view.setUint32(28, rate * channels * 2, true); view.setUint16(32, channels * 2, true); view.setUint16(34, 16, true);
text(36, 'data'); view.setUint32(40, frames * channels * 2, true);
for (let i = 0; i < frames; i++) for (let c = 0; c < channels; c++)
  view.setInt16(44 + (i * channels + c) * 2, Math.round(12000 * Math.sin((2 * Math.PI * (c ? 660 : 440) * i) / rate)), true);
const file = new File([buffer], 'tono.wav', { type: 'audio/wav' });
const input = await wait(() => find('.zelto-media-drop input[type=file]'));
const list = new DataTransfer();
list.items.add(file);
input.files = list.files;
input.dispatchEvent(new Event('change', { bubbles: true }));
(await wait(() => find('.zelto-media-convert'))).click();
const started = Date.now();
const done = await wait(() => find('.zelto-media-result') || find('.zelto-media-error'));
if (done.classList.contains('zelto-media-error')) throw new Error(done.textContent);
const ms = Date.now() - started;
find('.zelto-media-download').click();
await new Promise((r) => setTimeout(r, 4000));
return { result: done.textContent, ms };

// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { installDropZone, onDropOverlay } from './dropZone';

vi.mock('./pendingStore', () => ({ storePendingFile: vi.fn(async () => {}) }));

/** A drag event carrying the given data kinds (and files), as the browser or the host bridge sends it. */
function drag(type: string, { files = [] as File[] }: { files?: File[] } = {}) {
  const types = files.length ? ['Files'] : ['text/plain'];
  const event = new Event(type, { bubbles: true, cancelable: true, composed: true });
  Object.defineProperty(event, 'dataTransfer', { value: { types, files } });
  return event;
}

let uninstall = () => {};
afterEach(() => uninstall());

function setup() {
  const routes: string[] = [];
  uninstall = installDropZone((route) => routes.push(route));
  const overlay: boolean[] = [];
  const stop = onDropOverlay((v) => overlay.push(v));
  const visible = () => overlay.at(-1);
  return { routes, visible, stop };
}

describe('global drop zone', () => {
  it('keeps the overlay up while the pointer crosses child elements, and drops it when it leaves the window', () => {
    const { visible } = setup();
    const file = new File(['x'], 'a.png');
    document.body.innerHTML = '<main><p>child</p></main>';
    document.body.dispatchEvent(drag('dragenter', { files: [file] }));
    document.querySelector('p')!.dispatchEvent(drag('dragenter', { files: [file] }));
    document.body.dispatchEvent(drag('dragleave', { files: [file] }));
    expect(visible()).toBe(true);
    document.querySelector('p')!.dispatchEvent(drag('dragleave', { files: [file] }));
    expect(visible()).toBe(false);
  });

  it('shows nothing for a text drag', () => {
    const { visible } = setup();
    document.body.dispatchEvent(drag('dragenter'));
    expect(visible()).toBe(false);
  });

  it('routes only the first of several dropped files, and resets the counter', async () => {
    const { routes, visible } = setup();
    const files = [new File(['%PDF'], 'paper.pdf'), new File(['x'], 'b.png'), new File(['y'], 'c.mp3')];
    const dropped: string[] = [];
    const listener = (e: Event) => dropped.push((e as CustomEvent<File>).detail.name);
    window.addEventListener('zelto-global-file-dropped', listener);
    document.body.dispatchEvent(drag('dragenter', { files }));
    document.body.dispatchEvent(drag('dragenter', { files }));
    document.body.dispatchEvent(drag('drop', { files }));
    expect(visible()).toBe(false);
    await vi.waitFor(() => expect(routes).toEqual(['/pdf']));
    expect(dropped).toEqual(['paper.pdf']);
    document.body.dispatchEvent(drag('dragenter', { files }));
    document.body.dispatchEvent(drag('dragleave', { files }));
    expect(visible()).toBe(false); // one enter, one leave: the earlier two entries were forgotten by the drop
    window.removeEventListener('zelto-global-file-dropped', listener);
  });

  it("leaves drops on a tool's own drop area to that area", async () => {
    const { routes, visible } = setup();
    document.body.innerHTML = '<div class="zelto-drop"><span>zone</span></div>';
    const area = document.querySelector('.zelto-drop')!;
    area.addEventListener('drop', (e) => e.stopPropagation());
    const files = [new File(['x'], 'a.png')];
    document.querySelector('span')!.dispatchEvent(drag('dragover', { files }));
    expect(visible()).toBe(false);
    document.querySelector('span')!.dispatchEvent(drag('drop', { files }));
    await new Promise((r) => setTimeout(r, 10));
    expect(routes).toEqual([]);
  });
});

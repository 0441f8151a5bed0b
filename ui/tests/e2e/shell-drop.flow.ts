import { expect, test, type Driver } from './driver';

type Dragged = { name: string; text: string; type?: string };

/** Drags in-memory files over the page body (dragenter, dragover) and drops them unless told to hold them. */
async function dragFiles(d: Driver, files: Dragged[], hold = false) {
  await d.evaluate(
    ({ files, hold }) => {
      const dt = new DataTransfer();
      for (const f of files) dt.items.add(new File([f.text], f.name, { type: f.type ?? '' }));
      const fire = (type: string) => document.body.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, composed: true, dataTransfer: dt }));
      fire('dragenter');
      fire('dragover');
      if (!hold) fire('drop');
    },
    { files, hold },
  );
}

/** Two frames: time for the page to draw an overlay it was asked for, before checking that it did not. */
const drawn = (d: Driver) => d.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true)))));

const routeIs = (d: Driver, hash: string) =>
  d.waitFor(() => d.path(), (p) => p.endsWith(hash), { message: `for the route ${hash}` });

test.describe('global drop zone', () => {
  test("a drop on a tool's own area stays with the tool; a .csv dropped elsewhere lands on the data route with its text", async ({ d }) => {
    await d.open('/web/#/herramienta/hash');
    await d.role('button', 'Archivo').click();
    const area = d.css('.zelto-drop.zelto-hash-drop');
    await area.waitVisible();
    const onArea = (events: string[]) =>
      area.evaluate((el, events) => {
        const dt = new DataTransfer();
        dt.items.add(new File(['abc'], 'notes.txt', { type: 'text/plain' }));
        for (const type of events) el.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: dt }));
      }, events);
    await onArea(['dragenter', 'dragover']);
    await drawn(d);
    expect(await d.css('.zelto-drop-overlay').attribute('class')).not.toMatch(/visible/);
    await onArea(['drop']);
    await d.text('notes.txt').waitVisible();
    expect(await d.path()).toMatch(/#\/herramienta\/hash$/);

    await d.open('/web/');
    await d.evaluate(() => {
      window.addEventListener('zelto-global-file-dropped', (e) => {
        (window as unknown as Record<string, unknown>).__dropped = {
          name: (e as CustomEvent<File>).detail.name,
          hash: location.hash,
          text: sessionStorage.getItem('pendingText'),
          format: localStorage.getItem('zelto-pending-detected-format'),
        };
      });
    });
    const overlay = d.css('.zelto-drop-overlay');
    const csv = { name: 'report.csv', text: 'name,qty\npear,3\n', type: 'text/csv' };
    await dragFiles(d, [csv], true);
    await overlay.waitAttribute('class', /visible/);
    await overlay.css('h2').waitText('¡Suelta tu archivo aquí!');
    await new Promise((r) => setTimeout(r, 350)); // the overlay's fade-in
    await d.screenshot('drop-overlay');
    await dragFiles(d, [csv, { name: 'other.pdf', text: '%PDF' }]);
    await routeIs(d, '#/conversor/datos');
    await overlay.waitAttribute('class', /^(?!.*visible)/);
    const dropped = await d.waitFor(() => d.evaluate(() => (window as unknown as Record<string, unknown>).__dropped ?? null), Boolean, { message: 'for the hand-over' });
    expect(dropped).toEqual({ name: 'report.csv', hash: '#/conversor/datos', text: 'name,qty\npear,3\n', format: 'csv' });
  });

  test('a text drag shows no overlay; a file without extension and a .PNG go to the image converter', async ({ d }) => {
    await d.open('/web/');
    await d.evaluate(() => {
      const dt = new DataTransfer();
      dt.setData('text/plain', 'just some text');
      document.body.dispatchEvent(new DragEvent('dragenter', { bubbles: true, cancelable: true, dataTransfer: dt }));
    });
    await drawn(d);
    expect(await d.css('.zelto-drop-overlay').attribute('class')).not.toMatch(/visible/);
    await dragFiles(d, [{ name: 'README', text: 'hello' }]);
    await routeIs(d, '#/conversor/imagen');
    const pending = await d.evaluate(
      () =>
        new Promise<string | null>((resolve) => {
          const open = indexedDB.open('VuzedizOdoZA', 1);
          open.onsuccess = () => {
            const get = open.result.transaction('pendingFiles').objectStore('pendingFiles').get('pending');
            get.onsuccess = () => resolve(get.result?.file?.name ?? null);
          };
        }),
    );
    // Either still parked or already taken by the image converter: never another file.
    expect([null, 'README']).toContain(pending);

    // A real 2×2 PNG with an upper-case extension, so the converter accepts it as an image.
    await d.open('/web/#/herramienta/hash');
    await d.css('#hash-text').waitVisible();
    await d.css('body').drop([{ name: 'photo.PNG', type: 'image/png', bytes: Buffer.from(PNG, 'base64') }]);
    await routeIs(d, '#/conversor/imagen');
    await d.text('photo.PNG').waitVisible();
  });
});

const PNG = 'iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAFklEQVR4nGP4z8DAwMDAxMDAwMDAAAANHQEDasKb6QAAAABJRU5ErkJggg==';

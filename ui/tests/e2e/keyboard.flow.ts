// Keyboard only, from the app's home page: Tab, Shift+Tab, Enter, Space and Escape reach and work every control
// on the way, each with its focus ring drawn. A file chooser cannot be driven by keys, so the file is handed to
// the input of the focused drop area, as the chooser would.
import { readFileSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { PDFDocument } from '@cantoo/pdf-lib';
import { makeImageFixtures } from './image-fixtures';
import { expect, scaled, test, type Driver, type FileInput } from './driver';

interface Focus {
  /** tag#id.classes of the focused element, for messages. */
  what: string;
  matches: boolean;
  /** A focus ring is drawn: the element is :focus-visible and has an outline or a shadow. */
  ring: boolean;
  inDialog: boolean;
}

/** The element with keyboard focus (inside shadow roots too), checked against a selector and an optional text. */
const focus = (d: Driver, css = '', text = '') =>
  d.evaluate(({ css, text }) => {
    let el = document.activeElement;
    while (el?.shadowRoot?.activeElement) el = el.shadowRoot.activeElement;
    if (!el || el === document.body) return { what: 'body', matches: false, ring: false, inDialog: false };
    const style = getComputedStyle(el);
    const drawn = (style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0) || style.boxShadow !== 'none';
    return {
      what: `${el.tagName.toLowerCase()}${el.id ? `#${el.id}` : ''}${[...el.classList].map((c) => `.${c}`).join('')}`,
      matches: !!css && el.matches(css) && (el.textContent ?? '').includes(text),
      ring: el.matches(':focus-visible') && drawn,
      inDialog: !!el.closest('dialog[open]'),
    };
  }, { css, text });

/** Presses Tab (Shift+Tab with `back`) until the focused element matches; every stop on the way shows its ring. */
async function tabTo(d: Driver, css: string, options: { text?: string; back?: boolean } = {}) {
  const visited: string[] = [];
  for (let i = 0; i < 60; i++) {
    await d.press(options.back ? 'Shift+Tab' : 'Tab');
    const now: Focus = await focus(d, css, options.text);
    if (now.what === 'body') continue;
    expect(now.ring, `a focus ring on ${now.what}`).toBe(true);
    if (now.matches) return;
    visited.push(now.what);
  }
  throw new Error(`${css} ${options.text ?? ''} not reached by keyboard; focus went through ${visited.join(', ')}`);
}

/** Hands files to the input of the drop area that has focus: what the chooser its Enter opens would do. */
async function pickIntoFocusedDrop(d: Driver, files: FileInput[]) {
  const now = await focus(d, '.zelto-drop[role=button]');
  expect(now.matches, `a drop area has focus, not ${now.what}`).toBe(true);
  await d.css('.zelto-drop:focus input[type=file]').setFiles(files);
}

async function twoPdfs(): Promise<FileInput[]> {
  const make = async (pages: number) => {
    const doc = await PDFDocument.create();
    for (let i = 0; i < pages; i++) doc.addPage([200, 200]);
    return Buffer.from(await doc.save());
  };
  return [{ name: 'uno.pdf', bytes: await make(1) }, { name: 'dos.pdf', bytes: await make(2) }];
}

test.describe('keyboard only', () => {
  test('converts an image; the settings dialog keeps focus, closes with Escape and gives focus back', async ({ d }) => {
    test.setTimeout(scaled(90_000));
    await d.open('/web/');
    await d.css('.home-hero').waitVisible();

    // Settings: focus enters the dialog, goes round inside it both ways, and returns to the gear on Escape.
    await tabTo(d, '.app-settings');
    await d.press('Enter');
    await d.css('dialog.zelto-set-overlay').waitVisible();
    await d.waitFor(() => focus(d), (f) => f.inDialog, { message: 'for focus inside the settings dialog' });
    for (const key of [...Array(30).fill('Tab'), ...Array(5).fill('Shift+Tab')]) {
      await d.press(key);
      const now = await focus(d);
      expect(now.inDialog, `after ${key} focus stays in the dialog, not on ${now.what}`).toBe(true);
      expect(now.ring, `a focus ring on ${now.what}`).toBe(true);
    }
    await d.screenshot('keyboard-settings');
    await d.press('Escape');
    await d.css('dialog.zelto-set-overlay').waitCount(0);
    await d.waitFor(() => focus(d, '.app-settings'), (f) => f.matches, { message: 'for focus back on the settings button' });

    await tabTo(d, '.home-card', { text: 'Imagen' });
    await d.press('Enter');
    await d.css('.app-breadcrumb').waitText(/Conversor de imagen/);
    await tabTo(d, '#zelto-image-step1 .zelto-drop');
    await pickIntoFocusedDrop(d, [{ name: 'foto.png', type: 'image/png', bytes: readFileSync(makeImageFixtures().path('transparent.png')) }]);
    await d.css('.zelto-image-file').waitCount(1);
    await tabTo(d, '.zelto-image-card[data-format="jpg"]');
    await d.press('Space');
    await d.css('#zelto-image-step3').waitVisible();
    await tabTo(d, '#zelto-image-convert');
    await d.screenshot('keyboard-image-convert');
    await d.press('Enter');
    const [jpg] = await d.waitSaved(1, { timeout: scaled(30_000) });
    expect(jpg.name).toBe('foto.jpg');
    expect(jpg.bytes.subarray(0, 3)).toEqual(Buffer.from([0xff, 0xd8, 0xff]));
  });

  test('merges two PDFs', async ({ d }) => {
    test.setTimeout(scaled(90_000));
    await d.open('/web/');
    await d.css('.home-hero').waitVisible();
    await tabTo(d, '.home-card', { text: 'PDF' });
    await d.press('Enter');
    await d.css('#pdf-hub').waitVisible();
    await tabTo(d, '.tool-card', { text: 'Unir PDFs' });
    await d.press('Enter');
    await d.css('#pdf-merge').waitVisible();
    await tabTo(d, '#pdf-merge .zelto-drop');
    await pickIntoFocusedDrop(d, await twoPdfs());
    await d.css('#pdf-merge-list .file-item').waitCount(2);
    // Shift+Tab walks back to the last file's remove button, and Tab on again to the run button.
    await tabTo(d, '#pdf-merge-run');
    await tabTo(d, '.merge-remove', { back: true });
    await tabTo(d, '#pdf-merge-run');
    await d.press('Space');
    const [merged] = await d.waitSaved(1, { timeout: scaled(30_000) });
    expect(merged.name).toBe('merged.pdf');
    await d.css('#zelto-announcer[role=status]').waitText('Resultado listo: merged.pdf');
    expect((await PDFDocument.load(merged.bytes)).getPageCount()).toBe(3);
  });

  test('hashes a file', async ({ d }) => {
    test.setTimeout(scaled(60_000));
    await d.open('/web/');
    await d.css('.home-hero').waitVisible();
    await tabTo(d, '.home-card', { text: 'Hash' });
    await d.press('Enter');
    await tabTo(d, '#hash-mode-file');
    await d.press('Space');
    await tabTo(d, '.zelto-hash-drop');
    const bytes = Buffer.from('hola, teclado\n');
    await pickIntoFocusedDrop(d, [{ name: 'nota.txt', bytes }]);
    await d.css('.zelto-hash-digest').first().waitText(createHash('md5').update(bytes).digest('hex'));
  });
});

// Adding text through the interface: on plain, turned and cropped pages the output differs from the input only
// where the text was placed, upright and in its colour; text the standard font cannot draw is refused by name.
import { execFileSync } from 'node:child_process';
import { expect, test, type Driver } from './driver';
import { choose, clickPage, expectWithin, saveAndKeep } from './place-helpers';
import { LAYOUTS, changedBox, makePlaceFixtures } from '../pdf/placeFixtures';

let fx: Awaited<ReturnType<typeof makePlaceFixtures>>;
test.beforeAll(async () => {
  fx = await makePlaceFixtures();
});

/** Sets the colour picker as a user would; a value the picker cannot hold reaches the tool as the picker's own. */
async function pickColour(d: Driver, value: string) {
  await d.css('#pte-color').evaluate((input, v) => {
    (input as HTMLInputElement).value = v;
    input.dispatchEvent(new Event('input', { bubbles: true }));
  }, value);
}

// One text per page: click point as fractions of the page as shown, text, size, colour as set, ink expected.
const PLACED = [
  { page: 0, at: [0.3, 0.2], text: 'Hola mundo', size: 16, colour: null, ink: 'red' },
  { page: 1, at: [0.4, 0.5], text: 'Girada', size: 24, colour: 'no es un color', ink: 'black' },
  { page: 2, at: [0.1, 0.4], text: 'Recorte', size: 12, colour: '#0000ff', ink: 'blue' },
  { page: 3, at: [0.2, 0.6], text: 'Vuelta', size: 20, colour: null, ink: 'red' },
] as const;

const INKS: Record<string, (rgb: [number, number, number]) => boolean> = {
  red: ([r, g, b]) => r > 200 && g < 90 && b < 90,
  black: ([r, g, b]) => r < 70 && g < 70 && b < 70,
  blue: ([r, g, b]) => b > 200 && r < 90 && g < 90,
};

test.describe('PDF add text', () => {
  test('text on plain, turned and cropped pages: only the clicked place changes, upright, in its colour', async ({ d }) => {
    test.setTimeout(120_000);
    await d.open('/web/#/pdf/editar-texto');
    await d.css('#pdf-text h1').waitText('Añadir texto a PDF');
    await choose(d, 'pdf-text', fx.path('layouts.pdf'), LAYOUTS.length);
    await d.css('#pdf-text .fmt-mini').waitText('Haz clic en una página para añadir texto.');
    expect(await d.css('#pte-text').count()).toBe(0);
    expect(await d.css('#pdf-text-save').isEnabled()).toBe(false);

    for (const item of PLACED) {
      await clickPage(d, item.page, item.at[0], item.at[1]);
      await d.css('.pte-item.sel').waitText('Texto');
      expect(await d.css('#pte-color').value()).toBe('#ee1111');
      await d.css('#pte-text').fill(item.text);
      await d.css('#pte-size').fill(String(item.size));
      await d.text(`Tamaño: ${item.size}`).waitVisible();
      if (item.colour) await pickColour(d, item.colour);
      await d.css('.pte-item.sel').waitText(item.text);
    }
    const marker = await d.css('.pte-item.sel').evaluate((el) => [getComputedStyle(el).color, getComputedStyle(el).fontSize]);
    expect(marker).toEqual(['rgb(238, 17, 17)', '20px']);
    await d.screenshot('pdf-text');

    const file = await saveAndKeep(d, 'pdf-text', 'layouts_texto.pdf');
    const text = execFileSync('pdftotext', [file, '-'], { encoding: 'utf8' });
    for (const item of PLACED) expect(text).toContain(item.text);
    for (const item of PLACED) {
      const [width, height] = LAYOUTS[item.page].shown;
      const [left, top] = [item.at[0] * width, item.at[1] * height];
      const what = `${item.text} on ${LAYOUTS[item.page].name}`;
      const change = changedBox(fx.path('layouts.pdf'), file, item.page + 1);
      // The baseline runs `size` points under the clicked point; Helvetica letters are at most 0.72 em wide.
      const box = { left, top, right: left + item.text.length * 0.72 * item.size, bottom: top + 1.25 * item.size };
      expectWithin(change, box, 2, what);
      expect(change!.right - change!.left, `${what}: upright`).toBeGreaterThan(change!.bottom - change!.top);
      expect(INKS[item.ink](change!.ink), `${what}: ${item.ink}, found ${change!.ink}`).toBe(true);
    }
  });

  test('a character outside the standard font is named, never drawn as "?"; the mended text saves', async ({ d }) => {
    await d.open('/web/#/pdf/editar-texto');
    await choose(d, 'pdf-text', fx.path('layouts.pdf'), LAYOUTS.length);
    await clickPage(d, 0, 0.5, 0.5);
    await d.css('#pte-text').fill('Ωmega 5 €');
    // Checked as the text is typed, naming the character as typed.
    await d.css('#pdf-text .pte-missing').waitText('⚠ La fuente estándar no tiene el carácter «Ω»: cámbialo para guardar.');
    // A second item, deleted again.
    await clickPage(d, 0, 0.2, 0.7);
    await d.css('#pdf-text .pte-item').waitCount(2);
    await d.css('#pte-delete').click();
    await d.css('#pdf-text .pte-item').waitCount(1);
    expect(await d.css('#pte-text').count()).toBe(0);

    await d.css('#pdf-text-save').click();
    await d.css('#pdf-text .conv-error').waitText('⚠ La fuente estándar no tiene el carácter «Ω»: cámbialo para guardar.');
    expect(await d.css('#pdf-text .fc-name').count()).toBe(0);
    await d.css('#pdf-text .pte-item').click();
    await d.css('#pte-text').fill('Omega 5 €');
    await d.css('#pdf-text .pte-missing').waitCount(0);
    const file = await saveAndKeep(d, 'pdf-text', 'layouts_texto.pdf');
    expect(await d.css('#pdf-text .conv-error').count()).toBe(0);
    const text = execFileSync('pdftotext', ['-f', '1', '-l', '1', file, '-'], { encoding: 'utf8' });
    expect(text).toContain('Omega 5 €');
    expect(text).not.toContain('?');
    // A later failing save replaces the result with its reason.
    await d.css('#pdf-text .pte-item').click();
    await d.css('#pte-text').fill('Omega → 5 ✓');
    await d.css('#pdf-text .pte-missing').waitText('⚠ La fuente estándar no tiene los caracteres «→», «✓»: cámbialos para guardar.');
    await d.css('#pdf-text-save').click();
    await d.css('#pdf-text .conv-error').waitText('⚠ La fuente estándar no tiene los caracteres «→», «✓»: cámbialos para guardar.');
    expect(await d.css('#pdf-text .fc-name').count()).toBe(0);
  });
});

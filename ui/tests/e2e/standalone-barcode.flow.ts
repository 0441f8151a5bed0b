// Barcode page: every format, saved as PNG and as SVG, reads back with zbarimg (MSI with a small decoder here, as
// zbar has none); the PNG has the view box's size; errors disable the downloads.
import { expect, test, type Driver } from './driver';
import { run, saveTemp, zbar, openPage } from './standalone-fixtures';

const CASES = [
  ['CODE128', 'CODE-128:Hello World 123'],
  ['CODE39', 'CODE-39:HELLO-WORLD'],
  ['EAN13', 'EAN-13:1234567890128'],
  ['EAN8', 'EAN-8:12345670'],
  // zbar reports UPC-A as EAN-13 with a leading 0.
  ['UPC', 'EAN-13:0036000241457'],
  ['ITF14', 'I2/5:00012345678905'],
  ['MSI', 'MSI:1234567890'],
] as const;

/** Plain MSI from one pixel row: start 110, each bit 110 (one) or 100 (zero), four bits a digit, stop 1001. */
function decodeMsi(png: string): string {
  const [w, h] = run('identify', ['-format', '%w %h', png]).toString().split(' ').map(Number);
  const row = run('/usr/bin/convert', [png, '-crop', `${w}x1+0+${Math.floor(h / 3)}`, '-colorspace', 'Gray', '-depth', '8', 'gray:-']);
  const dark = [...row].map((v) => v < 128);
  const first = dark.indexOf(true);
  const last = dark.lastIndexOf(true);
  // The narrowest run is one module.
  const runs: [boolean, number][] = [];
  for (let x = first; x <= last; x++) {
    if (runs.length && runs[runs.length - 1][0] === dark[x]) runs[runs.length - 1][1]++;
    else runs.push([dark[x], 1]);
  }
  const module = Math.min(...runs.map(([, n]) => n));
  const bits = runs.map(([on, n]) => (on ? '1' : '0').repeat(Math.round(n / module))).join('');
  if (!bits.startsWith('110') || !bits.endsWith('1001')) return '';
  const body = bits.slice(3, -4);
  let digits = '';
  for (let i = 0; i + 12 <= body.length; i += 12) {
    const nibble = [0, 3, 6, 9].map((j) => ({ '110': '1', '100': '0' })[body.slice(i + j, i + j + 3)] ?? '?').join('');
    digits += parseInt(nibble, 2).toString();
  }
  return `MSI:${digits}`;
}

const read = (format: string, png: string) => (format === 'MSI' ? [decodeMsi(png)] : zbar(png));

async function chooseFormat(d: Driver, format: string) {
  await d.css('#bcFormat + .custom-select .select-trigger').click();
  await d.css(`#bcFormat + .custom-select .select-option[data-value="${format}"]`).click();
}

test.describe('barcode page', () => {
  test('every format reads back from its PNG and its SVG; the PNG is the view box size', async ({ d }) => {
    await openPage(d, '/herramientas/barcode/');
    for (const [i, [format, expected]] of CASES.entries()) {
      await chooseFormat(d, format);
      expect(await d.css('#bcError').isVisible()).toBe(false);
      await d.css('#bcSvgBtn').click();
      await d.css('#bcPngBtn').click();
      const [svg, png] = (await d.waitSaved(2 * i + 2)).slice(2 * i);
      // Named by format and content, never one fixed name for every code.
      const base = (name: string) => name.replace(/ \(\d+\)(?=\.\w+$)/, '');
      expect(base(svg.name)).toMatch(new RegExp(`^${format.toLowerCase()}-.+\\.svg$`));
      expect(base(png.name)).toBe(base(svg.name).replace(/\.svg$/, '.png'));

      const pngPath = saveTemp('barcode.png', png.bytes);
      expect(read(format, pngPath), `${format} PNG`).toEqual([expected]);
      const svgPath = saveTemp('barcode.svg', svg.bytes);
      const rasterised = saveTemp('from-svg.png', Buffer.alloc(0));
      run('rsvg-convert', ['-b', 'white', '-o', rasterised, svgPath]);
      expect(read(format, rasterised), `${format} SVG`).toEqual([expected]);

      const viewBox = /viewBox="0 0 ([\d.]+) ([\d.]+)"/.exec(svg.bytes.toString())!;
      const size = run('identify', ['-format', '%w %h', pngPath]).toString();
      expect(size, `${format} PNG size`).toBe(`${Math.ceil(Number(viewBox[1]))} ${Math.ceil(Number(viewBox[2]))}`);
    }
    await d.screenshot('barcode-msi');
  });

  test('an invalid or blank value shows its message and disables the downloads until a good value', async ({ d }) => {
    await openPage(d, '/herramientas/barcode/');
    await chooseFormat(d, 'EAN13');
    await d.css('#bcValue').fill('123');
    await d.css('#bcError').waitText('Valor inválido para EAN13 — Exactamente 12 o 13 dígitos');
    expect(await d.css('#bcPngBtn').isEnabled()).toBe(false);
    expect(await d.css('#bcSvgBtn').isEnabled()).toBe(false);
    await d.css('#bcValue').fill('');
    await d.css('#bcError').waitText('Introduce un valor.');
    await chooseFormat(d, 'UPC');
    expect(await d.css('#bcValue').value()).toBe('03600024145');
    await d.css('#bcError').waitHidden();
    expect(await d.css('#bcPngBtn').isEnabled()).toBe(true);
  });

  test('English page: hint and blank message in English', async ({ d }) => {
    await openPage(d, '/herramientas/barcode/en.html');
    await chooseFormat(d, 'ITF14');
    await d.css('#bcValue').fill('123');
    await d.css('#bcError').waitText(/^Invalid value for ITF14 — Exactly 14 digits \(even\)$/);
    await d.css('#bcValue').fill(' ');
    await d.css('#bcError').waitText('Enter a value.');
  });
});

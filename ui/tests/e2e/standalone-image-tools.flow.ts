// Favicon, colour extractor and gradient pages with real images made by ImageMagick.
import { expect, scaled, test, type Driver } from './driver';

// Decoding and drawing wait longer in the desktop engine, more so on a busy machine.
const LOAD = { timeout: scaled(20_000) };
import { fixture, magick, run, saveTemp, openPage } from './standalone-fixtures';

test.describe('favicon page', () => {
  test('a 100 × 50 image gives six stretched squares and one ICO of six PNG entries', async ({ d }) => {
    const source = fixture('ancho.png');
    magick(['-size', '50x50', 'xc:#ff0000', '-size', '50x50', 'xc:#0000ff', '+append', source]);
    await openPage(d, '/herramientas/favicon/');
    await d.css('#fvFile').setFiles([source]);
    await d.css('#fvInfo').waitText(/^100 × 50px · \d+ B$/, LOAD);
    expect(await d.css('#fvName').textContent()).toBe('ancho.png');
    await d.css('.fv-card').waitCount(6);
    expect(await d.css('.fv-card span').allTexts()).toEqual(['16×16', '32×32', '48×48', '64×64', '128×128', '256×256']);

    await d.css('#fvIco').click();
    await d.css('.fv-card').nth(1).css('button').click();
    const [ico, png] = await d.waitSaved(2);
    expect(ico.name).toBe('favicon.ico');
    expect(png.name).toBe('favicon-32.png');
    const entries = run('identify', [saveTemp('favicon.ico', ico.bytes)]).toString().trim().split('\n');
    expect(entries.map((line) => / (PNG|ICO) (\d+x\d+) /.exec(line)?.slice(1, 3).join(' '))).toEqual(
      ['PNG 16x16', 'PNG 32x32', 'PNG 48x48', 'PNG 64x64', 'PNG 128x128', 'PNG 256x256']);
    // Stretched, not cropped: the left half is red and the right half blue at every size.
    const pngPath = saveTemp('favicon-32.png', png.bytes);
    const pixel = (x: number) => run('/usr/bin/convert', [pngPath, '-format', `%[fx:int(255*p{${x},16}.r)],%[fx:int(255*p{${x},16}.b)]`, 'info:']).toString();
    expect([pixel(4), pixel(27)]).toEqual(['255,0', '0,255']);
    await d.screenshot('favicon-sizes');
  });

  test('an image that cannot be decoded gives the notice and changes nothing', async ({ d }) => {
    const bad = fixture('roto.png');
    run('sh', ['-c', `printf 'not a png' > ${bad}`]);
    await openPage(d, '/herramientas/favicon/en.html');
    await d.css('#fvFile').setFiles([bad]);
    await d.css('#fvNotice').waitText(/The image could not be loaded\. Try another format\./, LOAD);
    expect(await d.css('#fvResult').isVisible()).toBe(false);
  });
});

async function loadPalette(d: Driver, path: string) {
  await d.css('#cpFile').setFiles([path]);
  await d.css('#cpResult').waitVisible(LOAD);
}

test.describe('colour extractor page', () => {
  test('a three-area image gives its exact colours in share order, with HEX, RGB and HSL details', async ({ d }) => {
    const image = fixture('tres-zonas.png');
    magick(['-size', '100x50', 'xc:#0000ff', '-size', '100x30', 'xc:#ff0000', '-size', '100x20', 'xc:#00ff00', '-append', image]);
    await openPage(d, '/herramientas/color-picker/');
    await loadPalette(d, image);
    await d.css('.cp-card strong').waitText(['#0000ff', '#ff0000', '#00ff00'], LOAD);
    await d.css('.cp-card').nth(1).click();
    expect(await d.css('#cpHex').textContent()).toBe('#ff0000');
    expect(await d.css('#cpRgb').textContent()).toBe('rgb(255, 0, 0)');
    expect(await d.css('#cpHsl').textContent()).toBe('hsl(0, 100%, 50%)');
    await d.screenshot('color-picker-palette');

    // A new palette size hides the details and keeps the palette.
    await d.css('#cpSize + .custom-select .select-trigger').click();
    await d.css('#cpSize + .custom-select .select-option[data-value="8"]').click();
    await d.css('#cpDetail').waitHidden();
    await d.css('.cp-card strong').waitText(['#0000ff', '#ff0000', '#00ff00']);

    await d.css('#cpRemove').click();
    await d.css('#cpDrop').waitVisible();
    expect(await d.css('.cp-card').count()).toBe(0);
  });

  test('the palette comes from averaged pixels, not from the pixels a scaled drawing happens to pick', async ({ d }) => {
    // White with a red dot every 5 pixels: a 100 × 100 drawing of 500 × 500 can land on the dots alone; the average
    // of each 5 × 5 block is white with a twenty-fifth of red.
    const tile = fixture('punto.png');
    const dots = fixture('puntos.png');
    magick(['-size', '5x5', 'xc:white', '-fill', '#ff0000', '-draw', 'point 2,2', tile]);
    magick(['-size', '500x500', `tile:${tile}`, dots]);
    await openPage(d, '/herramientas/color-picker/');
    await loadPalette(d, dots);
    await d.css('.cp-card strong').waitText(['#fff8f8'], LOAD);
  });

  test('white, transparent, cut-off and undecodable images', async ({ d }) => {
    const white = fixture('blanco.png');
    const clear = fixture('transparente.png');
    const bad = fixture('roto.jpg');
    magick(['-size', '40x40', 'xc:white', white]);
    magick(['-size', '40x40', 'xc:none', `PNG32:${clear}`]);
    run('sh', ['-c', `printf 'nope' > ${bad}`]);
    await openPage(d, '/herramientas/color-picker/en.html');
    await loadPalette(d, white);
    await d.css('.cp-card strong').waitText(['#ffffff']);
    await d.css('#cpRemove').click();
    await loadPalette(d, clear);
    await d.css('#cpError').waitText('The image has no opaque pixels: there are no colors to extract.', LOAD);
    expect(await d.css('.cp-card').count()).toBe(0);
    await d.css('#cpRemove').click();
    // A JPEG cut in half decodes to its top strip over grey: refused, never a palette of that strip.
    const cut = fixture('cortado.jpg');
    const whole = fixture('entero.jpg');
    magick(['-size', '300x300', 'gradient:#204080-#f0c020', whole]);
    run('sh', ['-c', `head -c $(( $(stat -c %s ${whole}) / 2 )) ${whole} > ${cut}`]);
    await d.css('#cpFile').setFiles([cut]);
    await d.css('#cpError').waitText('The image is damaged or incomplete. Try another file.', LOAD);
    expect(await d.css('.cp-card').count()).toBe(0);
    await d.css('#cpFile').setFiles([bad]);
    await d.css('#cpError').waitText('The image could not be read. Try another file.', LOAD);
    expect(await d.css('#cpDrop').isVisible()).toBe(true);
  });
});

test.describe('gradient page', () => {
  test('type, direction, stops and random keep the CSS line and the preview in step', async ({ d }) => {
    await openPage(d, '/herramientas/gradientes/');
    const css = () => d.css('#grCss').textContent();
    expect(await css()).toBe('background: linear-gradient(0deg, #47f0d2 0%, #a78bfa 100%);');
    await d.role('button', '→ 90°').click();
    expect(await css()).toBe('background: linear-gradient(90deg, #47f0d2 0%, #a78bfa 100%);');
    expect(await d.css('#grAngle').value()).toBe('90');
    await d.css('#grAngle').fill('200');
    expect(await css()).toBe('background: linear-gradient(200deg, #47f0d2 0%, #a78bfa 100%);');
    expect(await d.css('[data-angle].active').count()).toBe(0);

    await d.css('[data-type="radial"]').click();
    expect(await css()).toBe('background: radial-gradient(circle at center, #47f0d2 0%, #a78bfa 100%);');
    await d.css('[data-shape="ellipse"]').click();
    await d.css('.gr-stop .gr-pos').nth(1).fill('50');
    await d.css('#grAdd').click();
    expect(await d.css('.gr-stop .gr-pos').nth(2).value()).toBe('75');
    expect(await css()).toMatch(/^background: radial-gradient\(ellipse at center, #47f0d2 0%, #a78bfa 50%, #[0-9a-f]{6} 75%\);$/);
    const preview = await d.css('#grPreview').evaluate((el) => getComputedStyle(el).backgroundImage);
    expect(preview).toMatch(/^radial-gradient\(/);

    await d.css('.gr-stop .gr-pos').nth(2).fill('140');
    expect(await d.css('.gr-stop .gr-pos').nth(2).value()).toBe('100');
    expect(await css()).toMatch(/ 100%\);$/);
    await d.css('.gr-remove').nth(2).click();
    await d.css('.gr-stop').waitCount(2);
    expect(await d.css('.gr-remove').count()).toBe(0);

    await d.css('[data-type="conic"]').click();
    await d.css('#grRandom').click();
    expect(await css()).toMatch(/^background: conic-gradient\(from 0deg, (#[0-9a-f]{6} \d+%(, )?){2,4}\);$/);
    await d.screenshot('gradient-conic');
  });
});

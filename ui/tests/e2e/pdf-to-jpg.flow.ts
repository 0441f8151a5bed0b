// PDF to JPG through the interface: image sizes, names and the archive, and pixels against pdftoppm.
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { expect, test } from './driver';
import { makePdfFixtures } from '../pdf/fixtures';

let fx: Awaited<ReturnType<typeof makePdfFixtures>>;
test.beforeAll(async () => {
  fx = await makePdfFixtures();
});

const size = (file: string) => execFileSync('identify', ['-format', '%w %h', file], { encoding: 'utf8' });

test.describe('PDF to JPG', () => {
  test('three A4 pages at 150 dpi: 1240 × 1753 images named pagina_k.jpg, a ZIP of them, pixels like pdftoppm', async ({ d }) => {
    test.setTimeout(90_000);
    await d.open('/web/#/pdf/a-jpg');
    await d.css('#pdf-to-jpg .zelto-tool-header > :is(h1, h2)').waitText('PDF a JPG');
    await d.css('#pdf-to-jpg .dropzone input[type=file]').setFiles([fx.path('numbered-3.pdf')]);
    await d.css('#jpg-run').waitText('Rurovudir páginas a JPG (3)');
    await d.text('DPI (calidad): 150').waitVisible();
    await d.css('#jpg-run').click();
    await d.css('#jpg-zip').waitVisible({ timeout: 60_000 });
    await d.css('.jpg-results .rp-title').waitText('Resultados (3 imágenes)');
    expect(await d.css('.jpg-row .rp-name').allTexts()).toEqual(['pagina_1.jpg', 'pagina_2.jpg', 'pagina_3.jpg']);
    await d.screenshot('pdf-to-jpg');
    await d.css('#jpg-zip').click();
    await d.css('.jpg-row .rp-download').first().click();
    const [archive, first] = await d.waitSaved(2, { timeout: 30_000 });
    expect(archive.name).toBe('numbered-3_imagenes.zip');
    const dir = test.info().outputPath();
    const zipPath = join(dir, 'out.zip');
    writeFileSync(zipPath, archive.bytes);
    execFileSync('unzip', ['-q', '-o', zipPath, '-d', dir]);
    expect(execFileSync('unzip', ['-Z1', zipPath], { encoding: 'utf8' }).trim().split('\n')).toEqual(['pagina_1.jpg', 'pagina_2.jpg', 'pagina_3.jpg']);
    for (const k of [1, 2, 3]) expect(size(join(dir, `pagina_${k}.jpg`))).toBe('1240 1753');
    expect(first.name.replace(/ \(\d+\)(?=\.jpg$)/, '')).toBe('pagina_1.jpg');
    expect(Buffer.compare(first.bytes, execFileSync('unzip', ['-p', zipPath, 'pagina_1.jpg']))).toBe(0);
    // The reference rendering at the same resolution: the root-mean-square difference stays small.
    execFileSync('pdftoppm', ['-r', '150', '-f', '1', '-l', '1', '-png', fx.path('numbered-3.pdf'), join(dir, 'ref')]);
    // pdftoppm rounds the size up (1241 × 1754); its first 1240 × 1753 pixels are the same area.
    const ref = join(dir, 'ref-cropped.png');
    execFileSync('convert', [join(dir, 'ref-1.png'), '-crop', '1240x1753+0+0', '+repage', ref]);
    let report = '';
    try {
      execFileSync('compare', ['-metric', 'RMSE', join(dir, 'pagina_1.jpg'), ref, 'null:'], { encoding: 'utf8', stdio: 'pipe' });
    } catch (error) {
      // compare exits 1 when the images differ at all; its measure is on standard error either way.
      report = String((error as { stderr?: string }).stderr ?? '');
    }
    const normalised = Number(/\(([\d.e-]+)\)/.exec(report)?.[1] ?? 0);
    expect(normalised).toBeLessThan(0.05);
  });

  test('72 dpi gives 595 × 841 pixels', async ({ d }) => {
    await d.open('/web/#/pdf/a-jpg');
    await d.css('#pdf-to-jpg .dropzone input[type=file]').setFiles([fx.path('numbered-3.pdf')]);
    await d.css('#jpg-run').waitText('Rurovudir páginas a JPG (3)');
    await d.css('#jpg-dpi').fill('72');
    await d.text('DPI (calidad): 72').waitVisible();
    await d.css('#jpg-run').click();
    await d.css('#jpg-zip').waitVisible({ timeout: 60_000 });
    await d.css('.jpg-row .rp-download').nth(1).click();
    const [image] = await d.waitSaved(1, { timeout: 30_000 });
    const file = join(test.info().outputPath(), 'p2.jpg');
    writeFileSync(file, image.bytes);
    expect(size(file)).toBe('595 841');
  });
});

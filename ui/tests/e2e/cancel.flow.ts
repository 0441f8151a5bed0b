import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { engine, expect, scaled, test, type Driver } from './driver';

// Each long job is cancelled mid-run: no result is offered or saved, the view is ready again and the next run works.
// The inputs are large enough to keep their worker busy for seconds, yet quick to make.
const dir = mkdtempSync(join(tmpdir(), 'zelto-cancel-flow-'));
const fixture = (name: string) => join(dir, name);
const run = (command: string, args: string[]) => execFileSync(command, args, { stdio: ['ignore', 'pipe', 'pipe'] });

test.beforeAll(() => {
  // Video the page's engine re-encodes for many seconds; a short tone for the run after the cancel.
  run('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', 'testsrc=size=480x270:rate=25:duration=10', '-c:v', 'libx264',
    '-preset', 'ultrafast', '-pix_fmt', 'yuv420p', fixture('long.mp4')]);
  run('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', 'sine=frequency=440:duration=1', fixture('tone.wav')]);
  // Photos the bundled AVIF encoder takes seconds over, and a small one.
  run('convert', ['-size', '2400x1600', 'gradient:navy-orange', '-attenuate', '0.3', '+noise', 'Gaussian', fixture('big-1.png')]);
  copyFileSync(fixture('big-1.png'), fixture('big-2.png'));
  run('convert', ['-size', '120x80', 'gradient:red-white', fixture('small.png')]);
  // A DOCX of a few thousand paragraphs, written directly as its XML parts (pandoc takes long over it).
  run('/usr/bin/python3', ['-c', `
import zipfile
para = '<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Párrafo {0}</w:t></w:r><w:r><w:t xml:space="preserve"> con texto para que el documento pese.</w:t></w:r></w:p>'
def docx(name, count):
    body = ''.join(para.format(i) for i in range(count))
    with zipfile.ZipFile(name, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('[Content_Types].xml', '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>')
        z.writestr('_rels/.rels', '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>')
        z.writestr('word/document.xml', '<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>' + body + '</w:body></w:document>')
docx('${fixture('largo.docx')}', 40000)
docx('${fixture('corto.docx')}', 2)
`]);
});

/** Nothing was delivered, and nothing arrives a moment later from the cancelled run either. */
async function nothingSaved(d: Driver) {
  await new Promise((resolve) => setTimeout(resolve, scaled(1_000)));
  expect(await d.saved()).toEqual([]);
}

test.describe('cancel of long jobs', () => {
  test.describe.configure({ timeout: scaled(150_000) });

  test('a WebAssembly media conversion stops at once, and the next conversion gets a fresh engine', async ({ d }) => {
    test.skip(engine === 'webkitgtk', 'Chromium-only: in the desktop app media runs natively when ffmpeg exists');
    await d.open('/web/#/conversor/multimedia');
    await d.css('.zelto-media-drop input[type=file]').setFiles([fixture('long.mp4')]);
    await d.css('.zelto-media-file-name').waitText('long.mp4');
    await d.css('.zelto-media-target[data-target="mkv"]').click();
    await d.css('.zelto-media-target[data-target="mkv"]').waitAttribute('class', /active/, { timeout: scaled(20_000) });
    await d.css('.zelto-media-convert').click();
    // FFmpeg itself is running once it reports progress.
    await d.css('.zelto-media-progress').waitAttribute('aria-valuenow', /^[1-9]/, { timeout: scaled(60_000) });
    await d.css('.zelto-media-cancel').click();
    await d.css('.zelto-media-convert').waitText('Rurovudir');
    await d.css('.zelto-media-cancel').waitHidden();
    expect(await d.css('.zelto-media-result, .zelto-media-error').count()).toBe(0);

    await d.css('.zelto-media-remove').click();
    await d.css('.zelto-media-drop input[type=file]').setFiles([fixture('tone.wav')]);
    await d.css('.zelto-media-target[data-target="mp3"]').click();
    await d.css('.zelto-media-target[data-target="mp3"]').waitAttribute('class', /active/, { timeout: scaled(20_000) });
    await d.css('.zelto-media-convert').click();
    await d.css('.zelto-media-download').waitVisible({ timeout: scaled(60_000) });
    await d.css('.zelto-media-download').click();
    const [saved] = await d.waitSaved(1);
    expect(saved.name).toBe('tone.mp3');
  });

  test('an image batch stops in its first file; the next batch converts', async ({ d }) => {
    await d.open('/web/#/conversor/imagen');
    await d.css('#zelto-image-step1 input[type=file]').setFiles([fixture('big-1.png'), fixture('big-2.png')]);
    await d.css('.zelto-image-file').waitCount(2);
    await d.css('.zelto-image-card[data-format="avif"]').click();
    await d.css('#zelto-image-step3').waitVisible();
    await d.css('#zelto-image-convert').click();
    await d.css('#zelto-image-cancel').click();
    await d.css('.zelto-image-cancelled').waitText('Conversión cancelada.');
    await d.css('#zelto-image-cancel').waitHidden();
    await d.css('#zelto-image-convert').waitEnabled();
    expect(await d.css('.zelto-image-actions .zelto-error').count()).toBe(0);
    await nothingSaved(d);

    for (let i = 0; i < 2; i++) await d.css('.zelto-image-file-remove').first().click();
    await d.css('.zelto-image-file').waitCount(0);
    await d.css('#zelto-image-step1 input[type=file]').setFiles([fixture('small.png')]);
    await d.css('.zelto-image-file').waitCount(1);
    if (!(await d.css('#zelto-image-step3').isVisible())) await d.css('.zelto-image-card[data-format="avif"]').click();
    await d.css('#zelto-image-convert').click();
    const [saved] = await d.waitSaved(1, { timeout: scaled(60_000) });
    expect(saved.name).toBe('small.avif');
    await d.css('.zelto-image-cancelled').waitHidden();
  });

  test('a DOCX conversion stops; the next document converts', async ({ d }) => {
    await d.open('/web/#/conversor/oficina');
    await d.css('.zelto-office-drop input[type=file]').setFiles([fixture('largo.docx')]);
    await d.css('.zelto-office-file-name').waitText('largo.docx');
    await d.css('.zelto-office-target[data-target="html"]').click();
    await d.css('.zelto-office-cancel').click();
    await d.css('.zelto-office-cancelled').waitText('Conversión cancelada.');
    await d.css('.zelto-office-output').waitHidden();
    expect(await d.css('.zelto-office-download, .zelto-office-error').count()).toBe(0);
    await d.screenshot('office-cancelled');

    await d.css('.zelto-office-remove').click();
    await d.css('.zelto-office-drop input[type=file]').setFiles([fixture('corto.docx')]);
    await d.css('.zelto-office-target[data-target="txt"]').click();
    await d.css('.zelto-office-download').waitVisible({ timeout: scaled(30_000) });
    expect((await d.css('.zelto-office-output').value()).trim().split(/\n+/)).toEqual(['Párrafo 0 con texto para que el documento pese.', 'Párrafo 1 con texto para que el documento pese.']);
    await nothingSaved(d);
  });
});

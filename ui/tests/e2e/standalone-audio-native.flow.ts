// The audio cut and extract pages in the desktop app with a system FFmpeg: the job goes to the host, which builds the
// same arguments as the page, runs FFmpeg on the file and saves the result into Downloads by itself.
import { execFileSync } from 'node:child_process';
import { engine, expect, test, type Driver } from './driver';
import { media, openPage, probeStreams } from './standalone-fixtures';

test.skip(engine !== 'webkitgtk', 'Desktop only: native FFmpeg runs in the host');

const seconds = (path: string) =>
  Number(execFileSync('ffprobe', ['-v', 'error', '-show_entries', 'format=duration', '-of', 'csv=p=0', path], { encoding: 'utf8' }));

/** The saved path the page shows once the host has written the result. */
async function savedPath(d: Driver): Promise<string> {
  await d.css('#downloadBtn').waitText(/^📁 \//, { timeout: 120_000 });
  return (await d.css('#downloadBtn').textContent()).replace(/^📁 /, '');
}

test('the cut page cuts 10→20 s natively: a stream copy saved into Downloads', async ({ d }) => {
  await openPage(d, '/herramientas/audio-cortar/');
  await d.css('#fileIn').setFiles([media.mp3()]);
  await d.css('#editorPanel').waitVisible();
  await d.css('#startTime').fill('10');
  await d.css('#endTime').fill('20');
  await d.css('#cutBtn').click();
  await d.css('#progressLabel').waitText('¡Listo!', { timeout: 120_000 });
  const path = await savedPath(d);
  expect(path.endsWith('/Downloads/tono_recortado.mp3')).toBe(true);
  expect(await d.css('#downloadBtn').attribute('href')).toBeNull();
  expect(probeStreams(path).map((s) => s.codec_name)).toEqual(['mp3']);
  expect(Math.abs(seconds(path) - 10)).toBeLessThan(0.1);
  await d.screenshot('audio-cut-native');
});

test('the extract page takes the sound of a video natively; a damaged file shows FFmpeg\'s reason, the next works', async ({ d }) => {
  await openPage(d, '/herramientas/audio-extraer/');
  await d.css('#fileIn').setFiles([media.broken('mp4')]);
  await d.css('#extractBtn').click();
  await d.css('#errMsg').waitText(/el archivo está dañado/, { timeout: 120_000 });

  await d.css('#fileIn').setFiles([media.longGopMp4()]);
  await d.css('#editorPanel').waitVisible();
  await d.css('#extractBtn').click();
  await d.css('#progressLabel').waitText('¡Audio extraído con éxito!', { timeout: 120_000 });
  const path = await savedPath(d);
  expect(path.endsWith('/Downloads/gop10s_audio.mp3')).toBe(true);
  expect(probeStreams(path).map((s) => `${s.codec_type}:${s.codec_name}`)).toEqual(['audio:mp3']);
  expect(Math.abs(seconds(path) - 30)).toBeLessThan(0.2);
});

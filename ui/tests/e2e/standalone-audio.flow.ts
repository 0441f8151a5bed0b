// Audio cut and audio extract pages: real files cut and extracted by the page's FFmpeg, checked with ffprobe and
// framemd5 against their sources.
import { statSync } from 'node:fs';
import { engine, expect, scaled, test, type Driver } from './driver';
import { isContiguousRun, media, packets, probeStreams, saveTemp, openPage } from './standalone-fixtures';

const codecs = (path: string) => probeStreams(path).map((s) => `${s.codec_type}:${s.codec_name}`);

async function cut(d: Driver, file: string, start: string, end: string) {
  await d.css('#fileIn').setFiles([file]);
  await d.css('#editorPanel').waitVisible();
  await d.css('#startTime').fill(start);
  await d.css('#endTime').fill(end);
  await d.css('#cutBtn').click();
}

test.describe('audio cut page', () => {
  test.describe.configure({ timeout: scaled(240_000) });

  test('WAV, MP3 and a long-GOP MP4 cut 10→20 keep their codecs; packets are a contiguous run of the source', async ({ d }) => {
    await openPage(d, '/herramientas/audio-cortar/');
    const cases = [
      { source: media.wav(), name: 'tono.final_recortado.wav' },
      { source: media.mp3(), name: 'tono_recortado.mp3' },
      { source: media.longGopMp4(), name: 'gop10s_recortado.mp4' },
    ];
    for (const [i, c] of cases.entries()) {
      await cut(d, c.source, '10', '20');
      await d.css('#progressLabel').waitText('¡Listo!', { timeout: scaled(90_000) });
      await d.css('#downloadBtn').click();
      const saved = (await d.waitSaved(i + 1, { timeout: scaled(30_000) }))[i];
      expect(saved.name.replace(/ \(\d+\)/, '')).toBe(c.name);
      const out = saveTemp(c.name, saved.bytes);
      expect(codecs(out)).toEqual(codecs(c.source));

      const src = packets(c.source);
      const got = packets(out);
      for (const stream of new Set(got.packets.map((p) => p.stream))) {
        const hashes = (list: typeof got.packets) => list.filter((p) => p.stream === stream).map((p) => p.hash);
        expect(isContiguousRun(hashes(src.packets), hashes(got.packets)), `${c.name} stream ${stream}`).toBe(true);
      }
      // The sound lasts the range, give or take one packet.
      const audio = got.packets.filter((p) => p.stream === (c.name.endsWith('.mp4') ? 1 : 0));
      const seconds = audio.reduce((sum, p) => sum + p.duration, 0) * got.timeBase[audio[0].stream];
      const packet = audio[0].duration * got.timeBase[audio[0].stream];
      expect(Math.abs(seconds - 10), `${c.name} lasts ${seconds} s`).toBeLessThanOrEqual(packet);
    }
    await d.screenshot('audio-cut-done');
  });

  test('a start past the end and a broken file show their messages, the next file works without loading again', async ({ d }) => {
    test.skip(engine === 'webkitgtk', 'The desktop app cuts through the system FFmpeg: standalone-audio-native.flow.ts covers its errors');
    await openPage(d, '/herramientas/audio-cortar/');
    await cut(d, media.wav(), '40', '');
    // Refused before running where the player knows the duration; where it does not, FFmpeg's empty output says so.
    await d.css('#errMsg').waitText(/^(Error al procesar: )?El inicio está después del final del archivo\.$/, { timeout: scaled(60_000) });
    await cut(d, media.wav(), '1:30', '90');
    await d.css('#errMsg').waitText('El tiempo de fin debe ser mayor que el inicio.');

    await cut(d, media.broken('mp3'), '0', '5');
    // The editor stays usable even though the player cannot play this file.
    await d.css('#errMsg').waitText(/^Error al procesar: el archivo está dañado/, { timeout: scaled(90_000) });
    expect(await d.css('#progressWrap').isVisible()).toBe(false);

    await cut(d, media.mp3(), '0:00:10', '');
    expect(await d.css('#progressLabel').textContent()).not.toBe('Cargando FFmpeg…');
    await d.css('#progressLabel').waitText('¡Listo!', { timeout: scaled(60_000) });
    await d.css('#downloadBtn').click();
    const [saved] = await d.waitSaved(1);
    expect(saved.name).toBe('tono_recortado.mp3');
    expect(await d.css('#downloadBtn').attribute('download')).toBe('tono_recortado.mp3');
  });

  test('English page: labels, the end prefilled with the duration rounded up, and the trimmed name', async ({ d }) => {
    // An MP3: WebKitGTK's player misreads this mono WAV's duration now and then, and its GStreamer can fail on it.
    await openPage(d, '/herramientas/audio-cortar/en.html');
    await d.css('#fileIn').setFiles([media.mp3()]);
    const duration = await d.waitFor(() => d.evaluate(() => (document.getElementById('audioPlayer') as HTMLAudioElement).duration),
      (v) => Number.isFinite(v) && v > 0, { timeout: scaled(20_000) });
    const clock = (s: number) => [Math.floor(s / 3600), Math.floor((s % 3600) / 60), s % 60].map((n) => String(n).padStart(2, '0')).join(':');
    await d.waitFor(() => d.css('#endTime').value(), (v) => v === clock(Math.ceil(duration)));
    await d.css('#fileInfo').waitText(`📁 tono.mp3 — ${(statSync(media.mp3()).size / 1048576).toFixed(2)} MB — Duration: ${clock(Math.floor(duration))}`);
    expect(await d.css('label[for=startTime]').textContent()).toBe('Start');
    await d.css('#startTime').fill('25');
    await d.css('#cutBtn').click();
    await d.css('#progressLabel').waitText('Done!', { timeout: scaled(90_000) });
    await d.css('#downloadBtn').click();
    const [saved] = await d.waitSaved(1);
    expect(saved.name).toBe('tono_trimmed.mp3');
  });
});

test.describe('audio extract page', () => {
  test.describe.configure({ timeout: scaled(300_000) });

  test('every output format is a real file of its codec', async ({ d }) => {
    await openPage(d, '/herramientas/audio-extraer/');
    await d.css('#fileIn').setFiles([media.longGopMp4()]);
    await d.css('#fileInfo').waitText(/Duración: 00:00:30$/);
    const formats = [
      ['mp3', 'mp3', 'mp3'], ['wav', 'wav', 'pcm_s16le'], ['aac', 'm4a', 'aac'], ['ogg', 'ogg', 'vorbis'], ['flac', 'flac', 'flac'],
    ];
    for (const [i, [value, ext, codec]] of formats.entries()) {
      // Chosen through the restyled list, as a user does.
      await d.css('#outFormat + .custom-select .select-trigger').click();
      await d.css(`#outFormat + .custom-select .select-option[data-value="${value}"]`).click();
      await d.css('#quality + .custom-select .select-trigger').click();
      await d.css('#quality + .custom-select .select-option[data-value="high"]').click();
      await d.css('#extractBtn').click();
      await d.css('#progressLabel').waitText('¡Audio extraído con éxito!', { timeout: scaled(120_000) });
      await d.css('#downloadBtn').click();
      const saved = (await d.waitSaved(i + 1, { timeout: scaled(30_000) }))[i];
      expect(saved.name.replace(/ \(\d+\)/, '')).toBe(`gop10s_audio.${ext}`);
      expect(codecs(saveTemp(`x.${ext}`, saved.bytes))).toEqual([`audio:${codec}`]);
      await d.css('#extractBtn').waitEnabled();
    }
  });

  test('a silent video and a broken file show their messages, then a video works (English)', async ({ d }) => {
    await openPage(d, '/herramientas/audio-extraer/en.html');
    await d.css('#fileIn').setFiles([media.silentMp4()]);
    await d.css('#extractBtn').click();
    await d.css('#errMsg').waitText('Error: the video has no sound track.', { timeout: scaled(90_000) });
    await d.css('#fileIn').setFiles([media.broken('mp4')]);
    await d.css('#extractBtn').click();
    await d.css('#errMsg').waitText(/^Error: the file is damaged/, { timeout: scaled(60_000) });
    await d.css('#fileIn').setFiles([media.longGopMp4()]);
    await d.css('#extractBtn').click();
    expect(await d.css('#progressLabel').textContent()).not.toMatch(/Loading FFmpeg/);
    await d.css('#progressLabel').waitText('Audio extracted successfully!', { timeout: scaled(120_000) });
    await d.css('#downloadBtn').click();
    const [saved] = await d.waitSaved(1);
    expect(saved.name).toBe('gop10s_audio.mp3');
    expect(await d.css('#errMsg').isVisible()).toBe(false);
  });
});

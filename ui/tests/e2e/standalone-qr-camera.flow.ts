// QR reader page with a camera: Chromium's fake capture device plays a clip of a QR code.
import { writeFileSync } from 'node:fs';
import QRCode from 'qrcode';
import { engine, expect, scaled, test } from './driver';
import { fixture, run, openPage } from './standalone-fixtures';

/** A short Y4M clip of a QR code for Chromium's fake camera, written before the browser starts. */
function cameraClip(text: string): string {
  const qr = QRCode.create(text, { errorCorrectionLevel: 'M' });
  const size = qr.modules.size;
  const scale = 8;
  const side = (size + 8) * scale;
  const pixels = Buffer.alloc(side * side, 255);
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      if (!qr.modules.get(y, x)) continue;
      for (let dy = 0; dy < scale; dy++) pixels.fill(0, ((y + 4) * scale + dy) * side + (x + 4) * scale, ((y + 4) * scale + dy) * side + (x + 5) * scale);
    }
  }
  const pgm = fixture('camera-qr.pgm');
  writeFileSync(pgm, Buffer.concat([Buffer.from(`P5\n${side} ${side}\n255\n`), pixels]));
  const y4m = fixture('camera-qr.y4m');
  run('ffmpeg', ['-v', 'error', '-y', '-loop', '1', '-i', pgm, '-vf', 'pad=640:480:(ow-iw)/2:(oh-ih)/2:white', '-t', '1', '-r', '10', '-pix_fmt', 'yuv420p', y4m]);
  return y4m;
}

const CAMERA_TEXT = 'camara-falsa-42';
const CHROMIUM_ARGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];

// Browser start-up flags: only Chromium reads them (the desktop app starts its own engine).
if (engine === 'chromium') {
  test.use({
    launchOptions: {
      executablePath: '/usr/bin/chromium',
      args: [...CHROMIUM_ARGS, '--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream',
        `--use-file-for-fake-video-capture=${cameraClip(CAMERA_TEXT)}`],
    },
  });
}

test.describe('QR reader, camera', () => {
  test.skip(engine === 'webkitgtk', "Chromium's fake camera; the desktop app's camera is checked by the host test with mock capture devices");

  test('detects the code, resumes, and stop ends the tracks', async ({ d }) => {
    await openPage(d, '/herramientas/qr-lector/');
    await d.css('#qrTabCamera').click();
    await d.css('#qrCamStart').click();
    await d.css('#qrStatus').waitText('¡QR detectado!', { timeout: scaled(30_000) });
    expect(await d.css('#qrCamResultText').textContent()).toBe(CAMERA_TEXT);
    expect(await d.css('#qrCamListWrap').isVisible()).toBe(false); // one camera: no list
    await d.screenshot('qr-camera-found');

    // Scanning pauses at a detection; resuming finds the code again (the old result is cleared first to tell them apart).
    await d.css('#qrCamResultText').evaluate((el) => { el.textContent = ''; });
    await d.css('#qrResume').click();
    await d.css('#qrCamResultText').waitText(CAMERA_TEXT, { timeout: scaled(30_000) });
    expect(await d.css('#qrStatus').textContent()).toBe('¡QR detectado!');

    await d.evaluate(() => {
      const video = document.getElementById('qrVideo') as HTMLVideoElement;
      (window as unknown as { tracks: MediaStreamTrack[] }).tracks = (video.srcObject as MediaStream).getTracks();
    });
    await d.css('#qrCamStop').click();
    await d.css('#qrCamIdle').waitVisible();
    expect(await d.evaluate(() => ({
      states: (window as unknown as { tracks: MediaStreamTrack[] }).tracks.map((t) => t.readyState),
      attached: (document.getElementById('qrVideo') as HTMLVideoElement).srcObject !== null,
    }))).toEqual({ states: ['ended'], attached: false });
  });
});


// QR reader page: an image (preview copy, inverted copy, then full size) or the camera, decoded in a worker.
import { decodeImageFile, type DecodedImage } from '../../engines/image/decode';
import { UIHelper } from '../ui-helper';
import { byId, onFileChosen, pageLang, show } from '../dom';
import { isCancel } from '../../engines/workerClient';
import { decodePixels, readImageFile } from './client';
import { cameraPolarity, fullSize, IMAGE_PASSES, isWebAddress, previewSize, type Size } from './logic';
import { QR_TEXTS } from './texts';

const t = QR_TEXTS[pageLang()];

// ---- Results ----

function showResult(box: string, text: string): void {
  const target = byId(`${box}Text`);
  target.replaceChildren();
  if (isWebAddress(text)) {
    const a = document.createElement('a');
    a.href = text;
    a.textContent = text;
    a.target = '_blank';
    a.rel = 'noopener noreferrer';
    target.append(a);
  } else {
    target.textContent = text;
  }
  target.dataset.value = text;
  show(byId(box));
}

for (const box of ['qrResult', 'qrCamResult']) {
  const button = byId(`${box}Copy`);
  button.addEventListener('click', () => void UIHelper.copyToClipboard(byId(`${box}Text`).dataset.value ?? '', button, t.copied, t.copy, 2000));
}

// ---- Tabs ----

function selectTab(camera: boolean): void {
  byId('qrTabImage').classList.toggle('active', !camera);
  byId('qrTabCamera').classList.toggle('active', camera);
  show(byId('qrImagePanel'), !camera);
  show(byId('qrCameraPanel'), camera);
  if (!camera) stopCamera();
}
byId('qrTabImage').addEventListener('click', () => selectTab(false));
byId('qrTabCamera').addEventListener('click', () => selectTab(true));

// ---- Image ----

const drop = byId('qrDrop');
const fileInput = byId<HTMLInputElement>('qrFile');
const canvas = byId<HTMLCanvasElement>('qrCanvas');
const imageError = byId('qrError');
const notFound = byId('qrNotFound');

function pixelsAt(image: DecodedImage, size: Size): ImageData {
  const surface = document.createElement('canvas');
  surface.width = size.width;
  surface.height = size.height;
  const ctx = surface.getContext('2d', { willReadFrequently: true })!;
  ctx.drawImage(image.source, 0, 0, size.width, size.height);
  return ctx.getImageData(0, 0, size.width, size.height);
}

function showPreview(pixels: ImageData): void {
  canvas.width = pixels.width;
  canvas.height = pixels.height;
  canvas.getContext('2d')!.putImageData(pixels, 0, 0);
  show(drop, false);
  show(byId('qrPreviewWrap'));
  show(byId('qrReading'));
}

/** The passes on the page, for files only the page's decoder reads (SVG, TIFF). Throws when it cannot either. */
async function readInPage(file: File, signal: AbortSignal): Promise<string | null> {
  const image = await decodeImageFile(file).catch(() => {
    throw new Unreadable();
  });
  try {
    const preview = pixelsAt(image, previewSize(image));
    showPreview(preview);
    for (const pass of IMAGE_PASSES) {
      const pixels = pass.source === 'preview' ? new ImageData(preview.data.slice(), preview.width, preview.height) : pixelsAt(image, fullSize(image));
      const text = await decodePixels(pixels, pass.polarity, { signal });
      if (text !== null) return text;
    }
    return null;
  } finally {
    image.release();
  }
}

class Unreadable extends Error {}

let imageJob: AbortController | null = null;

async function scanFile(file: File): Promise<void> {
  imageJob?.abort();
  const own = new AbortController();
  imageJob = own;
  const { signal } = own;
  show(imageError, false);
  show(notFound, false);
  show(byId('qrResult'), false);
  if (!file.type.startsWith('image/')) {
    imageError.textContent = t.notImage;
    show(imageError);
    return;
  }
  try {
    // Decoding, scaling and reading happen in the worker; the page only shows the preview it sends back.
    const found = await readImageFile(file, { signal, onProgress: ({ width, height, data }) => showPreview(new ImageData(data, width, height)) });
    const text = found === 'undecodable' ? await readInPage(file, signal) : found;
    if (signal.aborted) return;
    if (text !== null) showResult('qrResult', text);
    else show(notFound);
  } catch (error) {
    if (signal.aborted || isCancel(error)) return;
    console.error('QR reading failed', error);
    imageError.textContent = error instanceof Unreadable ? t.loadError : t.decoderError;
    show(imageError);
  } finally {
    if (imageJob === own) show(byId('qrReading'), false);
  }
}

function removeImage(): void {
  imageJob?.abort();
  imageJob = null;
  for (const id of ['qrPreviewWrap', 'qrResult', 'qrError', 'qrNotFound', 'qrReading']) show(byId(id), false);
  show(drop);
  fileInput.value = '';
  canvas.getContext('2d')?.clearRect(0, 0, canvas.width, canvas.height);
}

drop.addEventListener('click', () => fileInput.click());
drop.addEventListener('keydown', (event) => { if (event.key === 'Enter' || event.key === ' ') fileInput.click(); });
onFileChosen(fileInput, (file) => void scanFile(file));
UIHelper.setupDragAndDrop(drop, (files) => void scanFile(files[0]));
byId('qrRemove').addEventListener('click', removeImage);

// ---- Camera ----

const video = byId<HTMLVideoElement>('qrVideo');
const camCanvas = byId<HTMLCanvasElement>('qrCamCanvas');
const camList = byId<HTMLSelectElement>('qrCamList');
const camError = byId('qrCamError');
let stream: MediaStream | null = null;
let frameRequest = 0;
let scanning = true;
let inFlight = false;
let frame = 0;
let chosenDevice = '';

function setIndicator(found: boolean): void {
  byId('qrDot').classList.toggle('found', found);
  byId('qrStatus').textContent = found ? t.found : t.scanning;
}

function loop(): void {
  frameRequest = 0;
  if (!scanning || !stream) return;
  if (!inFlight && video.readyState >= video.HAVE_ENOUGH_DATA && video.videoWidth) {
    // One frame in flight: the next is drawn only when the worker has answered.
    inFlight = true;
    const ctx = camCanvas.getContext('2d', { willReadFrequently: true })!;
    ctx.drawImage(video, 0, 0, camCanvas.width, camCanvas.height);
    const pixels = ctx.getImageData(0, 0, camCanvas.width, camCanvas.height);
    const current = stream;
    decodePixels(pixels, cameraPolarity(frame++))
      .then((text) => {
        if (text === null || !scanning || stream !== current) return;
        scanning = false;
        setIndicator(true);
        showResult('qrCamResult', text);
      })
      .catch((error) => console.error('QR camera decode failed', error))
      .finally(() => {
        inFlight = false;
      });
  }
  frameRequest = requestAnimationFrame(loop);
}

function startLoop(): void {
  if (!frameRequest) frameRequest = requestAnimationFrame(loop);
}

async function listCameras(): Promise<void> {
  const devices = (await navigator.mediaDevices.enumerateDevices()).filter((d) => d.kind === 'videoinput');
  const wrap = byId('qrCamListWrap');
  if (devices.length <= 1) {
    show(wrap, false);
    return;
  }
  camList.replaceChildren(...devices.map((device, i) => {
    const option = document.createElement('option');
    option.value = device.deviceId;
    option.textContent = device.label || `${t.camera}${i + 1}`;
    return option;
  }));
  const active = chosenDevice || stream?.getVideoTracks()[0]?.getSettings().deviceId || '';
  if (active) camList.value = active;
  camList.dispatchEvent(new Event('change'));
  show(wrap);
}

async function startCamera(): Promise<void> {
  show(camError, false);
  show(byId('qrCamResult'), false);
  scanning = true;
  try {
    const video_ = chosenDevice ? { deviceId: { exact: chosenDevice } } : { facingMode: 'environment' };
    stream = await navigator.mediaDevices.getUserMedia({ video: video_, audio: false });
  } catch (error) {
    camError.textContent = t.cameraError + (error instanceof Error ? error.message : String(error));
    show(camError);
    return;
  }
  video.srcObject = stream;
  show(byId('qrCamIdle'), false);
  show(byId('qrCamActive'));
  setIndicator(false);
  await listCameras();
  const begin = () => {
    camCanvas.width = video.videoWidth;
    camCanvas.height = video.videoHeight;
    startLoop();
  };
  if (video.videoWidth) begin();
  else video.addEventListener('loadedmetadata', begin, { once: true });
  void video.play().catch(() => undefined);
}

function stopCamera(): void {
  scanning = false;
  if (frameRequest) cancelAnimationFrame(frameRequest);
  frameRequest = 0;
  stream?.getTracks().forEach((track) => track.stop());
  stream = null;
  video.srcObject = null;
  show(byId('qrCamIdle'));
  show(byId('qrCamActive'), false);
  show(byId('qrCamResult'), false);
  show(byId('qrCamListWrap'), false);
  setIndicator(false);
}

byId('qrCamStart').addEventListener('click', () => void startCamera());
byId('qrCamStop').addEventListener('click', stopCamera);
byId('qrResume').addEventListener('click', () => {
  scanning = true;
  show(byId('qrCamResult'), false);
  setIndicator(false);
  startLoop();
});
camList.addEventListener('change', () => {
  if (!stream || camList.value === (chosenDevice || stream.getVideoTracks()[0]?.getSettings().deviceId)) return;
  chosenDevice = camList.value;
  stopCamera();
  void startCamera();
});

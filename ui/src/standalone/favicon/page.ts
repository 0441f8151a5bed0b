// Favicon page: one image stretched onto six square surfaces, saved as PNGs or as one ICO.
import { decodeImageFile } from '../../engines/image/decode';
import { canvasToBlob } from '../../kit/canvasBlob';
import { UIHelper } from '../ui-helper';
import { byId, downloadBlob, onFileChosen, show } from '../dom';
import { dimensionsLine, faviconIco, FAVICON_SIZES, pngName } from './logic';

const drop = byId('fvDrop');
const fileInput = byId<HTMLInputElement>('fvFile');
const sizesBox = byId('fvSizes');
let surfaces: HTMLCanvasElement[] = [];

function card(size: number, canvas: HTMLCanvasElement): HTMLElement {
  const box = document.createElement('div');
  box.className = 'fv-card';
  canvas.className = 'fv-canvas';
  canvas.style.width = `${Math.min(size, 80)}px`;
  const button = Object.assign(document.createElement('button'), { type: 'button', className: 'tp-btn tp-btn-ghost', textContent: 'PNG' });
  button.addEventListener('click', async () => downloadBlob(await canvasToBlob(canvas), pngName(size)));
  box.append(canvas, Object.assign(document.createElement('span'), { textContent: `${size}×${size}` }), button);
  return box;
}

async function load(file: File): Promise<void> {
  let decoded;
  try {
    decoded = await decodeImageFile(file);
  } catch {
    byId<HTMLDialogElement>('fvNotice').showModal();
    return;
  }
  try {
    byId('fvName').textContent = file.name;
    byId('fvInfo').textContent = dimensionsLine(decoded.width, decoded.height, file.size);
    const preview = byId<HTMLCanvasElement>('fvPreview').getContext('2d')!;
    preview.clearRect(0, 0, 64, 64);
    preview.drawImage(decoded.source, 0, 0, 64, 64);
    surfaces = FAVICON_SIZES.map((size) => {
      const canvas = document.createElement('canvas');
      canvas.width = canvas.height = size;
      const ctx = canvas.getContext('2d')!;
      ctx.imageSmoothingQuality = 'high';
      ctx.drawImage(decoded.source, 0, 0, size, size);
      return canvas;
    });
  } finally {
    decoded.release();
  }
  sizesBox.replaceChildren(...surfaces.map((canvas, i) => card(FAVICON_SIZES[i], canvas)));
  show(byId('fvResult'));
  show(drop, false);
}

async function downloadIco(): Promise<void> {
  if (!surfaces.length) return;
  const pngs = await Promise.all(surfaces.map(async (canvas) => new Uint8Array(await (await canvasToBlob(canvas)).arrayBuffer())));
  downloadBlob(new Blob([faviconIco(pngs) as Uint8Array<ArrayBuffer>], { type: 'image/x-icon' }), 'favicon.ico');
}

const choose = () => {
  fileInput.value = '';
  fileInput.click();
};
drop.addEventListener('click', choose);
drop.addEventListener('keydown', (event) => { if (event.key === 'Enter' || event.key === ' ') choose(); });
byId('fvChange').addEventListener('click', choose);
onFileChosen(fileInput, (file) => void load(file));
UIHelper.setupDragAndDrop(drop, (files) => void load(files[0]));
byId('fvIco').addEventListener('click', () => void downloadIco());

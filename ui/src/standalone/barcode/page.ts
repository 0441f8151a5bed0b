// Barcode page: renders the content into the SVG on every change and saves it as SVG or PNG.
import JsBarcode from 'jsbarcode';
import { canvasToBlob } from '../../kit/canvasBlob';
import { byId, downloadBlob, pageLang, show } from '../dom';
import { barcodeFileName, failureLine, FORMAT_SAMPLES, invalidValueError, pngSize, type BarcodeFormat } from './logic';
import { BARCODE_TEXTS } from './texts';

const t = BARCODE_TEXTS[pageLang()];
const svg = byId('bcSvg') as unknown as SVGSVGElement;
const format = byId<HTMLSelectElement>('bcFormat');
const value = byId<HTMLInputElement>('bcValue');
const width = byId<HTMLInputElement>('bcWidth');
const height = byId<HTMLInputElement>('bcHeight');
const line = byId<HTMLInputElement>('bcLine');
const background = byId<HTMLInputElement>('bcBg');
const showValue = byId<HTMLInputElement>('bcShow');
const errorLine = byId('bcError');
const downloads = [byId<HTMLButtonElement>('bcSvgBtn'), byId<HTMLButtonElement>('bcPngBtn')];

/** While an error shows, the preview still holds the last good code, which would not match the field. */
function setError(message: string | null): void {
  errorLine.textContent = message ?? '';
  show(errorLine, message !== null);
  for (const button of downloads) button.disabled = message !== null;
}

function render(): void {
  byId('bcWidthValue').textContent = width.value;
  byId('bcHeightValue').textContent = `${height.value}px`;
  byId('bcLineValue').textContent = line.value;
  byId('bcBgValue').textContent = background.value;
  const current = format.value as BarcodeFormat;
  if (!value.value.trim()) {
    setError(t.enterValue);
    return;
  }
  try {
    JsBarcode(svg, value.value, {
      format: current, width: Number(width.value), height: Number(height.value), displayValue: showValue.checked,
      lineColor: line.value, background: background.value, margin: 10,
      valid: (ok: boolean) => {
        if (!ok) throw invalidValueError(t, current);
      },
    });
    setError(null);
  } catch (error) {
    setError(failureLine(t, current, error));
  }
}

const markup = () => new XMLSerializer().serializeToString(svg);

async function downloadPng(): Promise<void> {
  const box = svg.getBoundingClientRect();
  const { width: w, height: h } = pngSize(svg.getAttribute('viewBox'), box.width ? box : null);
  const url = URL.createObjectURL(new Blob([markup()], { type: 'image/svg+xml' }));
  try {
    const image = new Image();
    await new Promise((resolve, reject) => {
      image.onload = resolve;
      image.onerror = () => reject(new Error('SVG could not be drawn'));
      image.src = url;
    });
    const canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    canvas.getContext('2d')!.drawImage(image, 0, 0);
    downloadBlob(await canvasToBlob(canvas), barcodeFileName(format.value as BarcodeFormat, value.value, 'png'));
  } finally {
    URL.revokeObjectURL(url);
  }
}

format.addEventListener('change', () => {
  value.value = FORMAT_SAMPLES[format.value as BarcodeFormat];
  render();
});
for (const input of [value, width, height, line, background, showValue]) {
  input.addEventListener('input', render);
  input.addEventListener('change', render);
}
downloads[0].addEventListener('click', () => downloadBlob(new Blob([markup()], { type: 'image/svg+xml' }), barcodeFileName(format.value as BarcodeFormat, value.value, 'svg')));
downloads[1].addEventListener('click', () => void downloadPng());
render();

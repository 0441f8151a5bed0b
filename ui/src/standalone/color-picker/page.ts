// Colour extractor page: check and decode the image, average it down to 100 × 100, show the palette and a colour's notations.
import { hslText, rgbText, rgbToHex, rgbToHsl, type Rgb } from '../../kit/color';
import { inspectInWorker } from '../../engines/image/client';
import { decodeImageFile } from '../../engines/image/decode';
import { UIHelper } from '../ui-helper';
import { byId, ObjectUrlSlot, onFileChosen, pageLang, show } from '../dom';
import { AreaAverage, pickPalette, rankedColours } from './logic';
import { COLOR_PICKER_TEXTS } from './texts';

const t = COLOR_PICKER_TEXTS[pageLang()];
const drop = byId('cpDrop');
const fileInput = byId<HTMLInputElement>('cpFile');
const errorLine = byId('cpError');
const result = byId('cpResult');
const palette = byId('cpPalette');
const detail = byId('cpDetail');
const sizeList = byId<HTMLSelectElement>('cpSize');
const preview = new ObjectUrlSlot();
let ranked: Rgb[] = [];

// Rows are read a band at a time: a 13-megapixel photo is never copied out whole.
const BAND_PIXELS = 2_000_000;

function showDetail(colour: Rgb): void {
  byId('cpSwatch').style.background = rgbToHex(colour);
  byId('cpHex').textContent = rgbToHex(colour);
  byId('cpRgb').textContent = rgbText(colour);
  byId('cpHsl').textContent = hslText(rgbToHsl(colour));
  show(detail);
}

function renderPalette(): void {
  show(detail, false);
  const colours = pickPalette(ranked, Number(sizeList.value));
  palette.replaceChildren(...colours.map((colour) => {
    const card = document.createElement('button');
    card.type = 'button';
    card.className = 'cp-card';
    const swatch = document.createElement('span');
    swatch.className = 'cp-card-swatch';
    swatch.style.background = rgbToHex(colour);
    card.append(swatch, Object.assign(document.createElement('strong'), { textContent: rgbToHex(colour) }),
      Object.assign(document.createElement('small'), { textContent: t.details }));
    card.addEventListener('click', () => showDetail(colour));
    return card;
  }));
  errorLine.textContent = t.empty;
  show(errorLine, colours.length === 0);
}

async function load(file: File): Promise<void> {
  show(errorLine, false);
  let decoded;
  try {
    // A cut-off file decodes to a strip of picture above blank pixels: it is refused before it gives a palette.
    if ((await inspectInWorker(await file.arrayBuffer())).damaged) return fail(t.damaged);
    decoded = await decodeImageFile(file);
  } catch {
    return fail(t.undecodable);
  }
  try {
    const { width, height } = decoded;
    const band = Math.max(1, Math.min(height, Math.floor(BAND_PIXELS / width)));
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = band;
    const ctx = canvas.getContext('2d', { willReadFrequently: true })!;
    const average = new AreaAverage(width, height);
    for (let top = 0; top < height; top += band) {
      const rows = Math.min(band, height - top);
      ctx.clearRect(0, 0, width, band);
      ctx.drawImage(decoded.source, 0, top, width, rows, 0, 0, width, rows);
      average.add(ctx.getImageData(0, 0, width, rows).data, top, rows);
    }
    canvas.width = canvas.height = 0;
    ranked = rankedColours(average.result());
  } finally {
    decoded.release();
  }
  byId<HTMLImageElement>('cpImage').src = preview.set(file)!;
  show(drop, false);
  show(result);
  renderPalette();
}

function fail(message: string): void {
  errorLine.textContent = message;
  show(errorLine);
}

function clear(): void {
  ranked = [];
  palette.replaceChildren();
  preview.set(null);
  byId<HTMLImageElement>('cpImage').removeAttribute('src');
  fileInput.value = '';
  show(detail, false);
  show(result, false);
  show(errorLine, false);
  show(drop);
}

drop.addEventListener('click', () => fileInput.click());
drop.addEventListener('keydown', (event) => { if (event.key === 'Enter' || event.key === ' ') fileInput.click(); });
onFileChosen(fileInput, (file) => void load(file));
UIHelper.setupDragAndDrop(drop, (files) => void load(files[0]));
sizeList.addEventListener('change', renderPalette);
byId('cpRemove').addEventListener('click', clear);
for (const button of document.querySelectorAll<HTMLButtonElement>('[data-copy]')) {
  button.addEventListener('click', () => void UIHelper.copyToClipboard(byId(button.dataset.copy!).textContent ?? '', button, '✓', t.copy, 1200));
}

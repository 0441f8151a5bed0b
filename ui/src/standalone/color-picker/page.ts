// Colour extractor page: decode the image, sample it at 100 × 100, show the palette and a colour's notations.
import { hslText, rgbText, rgbToHex, rgbToHsl, type Rgb } from '../../kit/color';
import { decodeImageFile } from '../../engines/image/decode';
import { UIHelper } from '../ui-helper';
import { byId, ObjectUrlSlot, onFileChosen, pageLang, show } from '../dom';
import { pickPalette, rankedColours, SAMPLE_SIZE } from './logic';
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
    decoded = await decodeImageFile(file);
  } catch {
    errorLine.textContent = t.undecodable;
    show(errorLine);
    return;
  }
  try {
    const canvas = document.createElement('canvas');
    canvas.width = canvas.height = SAMPLE_SIZE;
    const ctx = canvas.getContext('2d', { willReadFrequently: true })!;
    ctx.drawImage(decoded.source, 0, 0, SAMPLE_SIZE, SAMPLE_SIZE);
    ranked = rankedColours(ctx.getImageData(0, 0, SAMPLE_SIZE, SAMPLE_SIZE).data);
  } finally {
    decoded.release();
  }
  byId<HTMLImageElement>('cpImage').src = preview.set(file)!;
  show(drop, false);
  show(result);
  renderPalette();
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

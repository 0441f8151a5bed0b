import type { Lang } from '../../kit/texts';
import { escHtml as e } from '../dom';
import { BARCODE_FORMATS, DEFAULT_CONTENT, FORMAT_LABELS } from './logic';
import { BARCODE_TEXTS } from './texts';

export function barcodeMarkup(lang: Lang) {
  const t = BARCODE_TEXTS[lang];
  const formats = BARCODE_FORMATS.map((f, i) => `<option value="${f}"${i === 0 ? ' selected' : ''}>${e(FORMAT_LABELS[f])}</option>`).join('');
  return {
    guide: t.guide,
    body: `<div class="tp-card bc-layout">
<div class="bc-controls">
<label class="tp-label" for="bcFormat">${e(t.format)}</label><select id="bcFormat">${formats}</select>
<label class="tp-label" for="bcValue">${e(t.content)}</label><input id="bcValue" class="tp-input" value="${DEFAULT_CONTENT}" placeholder="${e(t.placeholder)}" autocomplete="off">
<label class="tp-label" for="bcWidth">${e(t.barWidth)} <output id="bcWidthValue">2</output></label><input type="range" id="bcWidth" min="1" max="4" step="1" value="2">
<label class="tp-label" for="bcHeight">${e(t.height)} <output id="bcHeightValue">100px</output></label><input type="range" id="bcHeight" min="50" max="200" step="10" value="100">
<div class="tp-row"><label class="tp-label" for="bcLine">${e(t.lineColor)}</label><input type="color" id="bcLine" value="#000000"><code id="bcLineValue">#000000</code>
<label class="tp-label" for="bcBg">${e(t.background)}</label><input type="color" id="bcBg" value="#ffffff"><code id="bcBgValue">#ffffff</code></div>
<label class="tp-check"><input type="checkbox" id="bcShow" checked> ${e(t.showValue)}</label>
</div>
<div class="bc-output">
<div class="bc-preview"><svg id="bcSvg" xmlns="http://www.w3.org/2000/svg"></svg></div>
<p id="bcError" class="tp-error" hidden></p>
<div class="tp-row"><button type="button" class="tp-btn" id="bcSvgBtn">${e(t.downloadSvg)}</button><button type="button" class="tp-btn" id="bcPngBtn">${e(t.downloadPng)}</button></div>
</div>
</div>`,
  };
}

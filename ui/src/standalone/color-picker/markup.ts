import type { Lang } from '../../kit/texts';
import { escHtml as e } from '../dom';
import { DEFAULT_PALETTE_SIZE, PALETTE_SIZES } from './logic';
import { COLOR_PICKER_TEXTS } from './texts';

export function colorPickerMarkup(lang: Lang) {
  const t = COLOR_PICKER_TEXTS[lang];
  const sizes = PALETTE_SIZES.map((n) => `<option value="${n}"${n === DEFAULT_PALETTE_SIZE ? ' selected' : ''}>${e(t.colours(n))}</option>`).join('');
  const row = (name: string, id: string) => `<div class="cp-row"><span class="cp-key">${name}</span><code id="${id}"></code><button type="button" class="tp-btn tp-btn-ghost" data-copy="${id}">${e(t.copy)}</button></div>`;
  return {
    guide: t.guide,
    body: `<div class="tp-card">
<div id="cpDrop" class="tp-drop" role="button" tabindex="0"><span class="tp-drop-icon">🎨</span><p>${e(t.drop)}<b>${e(t.pick)}</b></p><small>${e(t.formats)}</small></div>
<input type="file" id="cpFile" accept="image/*" hidden>
<p id="cpError" class="tp-error" hidden></p>
<div id="cpResult" hidden>
<div class="cp-image-wrap"><img id="cpImage" alt=""><button type="button" id="cpRemove" class="tp-round-btn" title="${e(t.remove)}" aria-label="${e(t.remove)}">✕</button></div>
<div class="tp-row"><label class="tp-label" for="cpSize">${e(t.show)}</label><select id="cpSize">${sizes}</select></div>
<div id="cpPalette" class="cp-palette"></div>
<div id="cpDetail" class="cp-detail" hidden><div id="cpSwatch" class="cp-swatch"></div><div>${row('HEX', 'cpHex')}${row('RGB', 'cpRgb')}${row('HSL', 'cpHsl')}</div></div>
</div>
</div>`,
  };
}

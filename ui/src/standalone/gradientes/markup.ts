import type { Lang } from '../../kit/texts';
import { escHtml as e } from '../dom';
import { cssLine, defaultGradient, DIRECTIONS } from './logic';
import { GRADIENT_TEXTS } from './texts';

const ARROWS = ['↑', '↗', '→', '↘', '↓', '↙', '←', '↖'];
/** The copy button's icon; the page puts it back after the confirmation. */
export const COPY_ICON = '<svg viewBox="0 0 24 24" width="18" height="18" fill="none" stroke="currentColor" stroke-width="2" aria-hidden="true"><path d="M9 9h11v11H9zM15 5V4H4v11h1"/></svg>';

export function gradientMarkup(lang: Lang) {
  const t = GRADIENT_TEXTS[lang];
  const types = (['linear', 'radial', 'conic'] as const)
    .map((type) => `<button type="button" class="tp-chip${type === 'linear' ? ' active' : ''}" data-type="${type}">${e(t[type])}</button>`).join('');
  const directions = DIRECTIONS.map((deg, i) => `<button type="button" class="tp-chip${deg === 0 ? ' active' : ''}" data-angle="${deg}">${ARROWS[i]} ${deg}°</button>`).join('');
  return {
    guide: t.guide,
    body: `<div class="tp-card gr-layout">
<div class="gr-controls">
<div class="tp-row">${types}<button type="button" class="tp-btn tp-btn-ghost" id="grRandom">${e(t.random)}</button></div>
<div id="grLinear"><p class="tp-label">${e(t.direction)}</p><div class="tp-row gr-directions">${directions}</div>
<label class="tp-label" for="grAngle">${e(t.customAngle)}</label><div class="tp-row"><input type="range" id="grAngle" min="0" max="359" value="0"><span id="grAngleValue">0</span>°</div></div>
<div id="grRadial" hidden><p class="tp-label">${e(t.shape)}</p><div class="tp-row"><button type="button" class="tp-chip active" data-shape="circle">${e(t.circle)}</button><button type="button" class="tp-chip" data-shape="ellipse">${e(t.ellipse)}</button></div></div>
<div id="grConic" hidden><label class="tp-label" for="grConicAngle">${e(t.startAngle)}</label><div class="tp-row"><input type="range" id="grConicAngle" min="0" max="359" value="0"><span id="grConicValue">0</span>°</div></div>
<p class="tp-label">${e(t.colors)}</p><div id="grStops" class="gr-stops"></div>
<button type="button" class="tp-btn tp-btn-ghost" id="grAdd">${e(t.add)}</button>
</div>
<div class="gr-output">
<div id="grPreview" class="gr-preview"></div>
<p class="tp-label">${e(t.css)}</p>
<div class="gr-css-row"><code id="grCss" class="gr-css">${e(cssLine(defaultGradient()))}</code><button type="button" class="tp-btn tp-icon-btn" id="grCopy" title="${e(t.copy)}" aria-label="${e(t.copy)}">${COPY_ICON}</button></div>
</div>
</div>`,
  };
}

import type { Lang } from '../../kit/texts';
import { escHtml as e } from '../dom';
import { FAVICON_TEXTS } from './texts';

export function faviconMarkup(lang: Lang) {
  const t = FAVICON_TEXTS[lang];
  const head = '<link rel="icon" href="/favicon.ico" sizes="any">\n<link rel="apple-touch-icon" href="/favicon-256.png">';
  return {
    guide: t.guide,
    body: `<div class="tp-card">
<div id="fvDrop" class="tp-drop" role="button" tabindex="0"><span class="tp-drop-icon">⭐</span><p>${e(t.drop)}<b>${e(t.pick)}</b></p><small>${e(t.formats)}</small></div>
<input type="file" id="fvFile" accept="image/png,image/jpeg,image/webp,image/svg+xml,image/gif" hidden>
<div id="fvResult" hidden>
<div class="fv-source"><canvas id="fvPreview" width="64" height="64"></canvas><div><strong id="fvName"></strong><p id="fvInfo" class="tp-muted"></p></div><button type="button" class="tp-btn tp-btn-ghost" id="fvChange">${e(t.change)}</button></div>
<h3 class="tp-subtitle">${e(t.sizes)}</h3>
<div id="fvSizes" class="fv-sizes"></div>
<div class="fv-ico"><h3 class="tp-subtitle">${e(t.icoTitle)}</h3><p class="tp-muted">${e(t.icoText)}</p><button type="button" class="tp-btn" id="fvIco">${e(t.icoButton)}</button></div>
</div>
<div class="fv-how"><h3 class="tp-subtitle">${e(t.howTitle)}</h3><p class="tp-muted">${e(t.howText)}</p><pre><code>${e(head)}</code></pre></div>
<dialog id="fvNotice" class="tp-dialog"><p>${e(t.loadError)}</p><form method="dialog"><button class="tp-btn">${e(t.close)}</button></form></dialog>
</div>`,
  };
}

import type { Lang } from '../../kit/texts';
import { escHtml as e } from '../dom';
import { QR_TEXTS } from './texts';

export function qrReaderMarkup(lang: Lang) {
  const t = QR_TEXTS[lang];
  const resultBox = (id: string, extra = '') => `<div id="${id}" class="qr-result" hidden><p class="tp-label">${e(t.result)}</p><div class="qr-text" id="${id}Text"></div><div class="tp-row"><button type="button" class="tp-btn tp-btn-ghost" id="${id}Copy">${e(t.copy)}</button>${extra}</div></div>`;
  return {
    guide: t.guide,
    body: `<div class="tp-card">
<div class="tp-tabs" role="tablist"><button type="button" class="tp-tab active" id="qrTabImage" role="tab">${e(t.tabImage)}</button><button type="button" class="tp-tab" id="qrTabCamera" role="tab">${e(t.tabCamera)}</button></div>
<section id="qrImagePanel">
<input type="file" id="qrFile" accept="image/*" hidden>
<div id="qrDrop" class="tp-drop" role="button" tabindex="0"><span class="tp-drop-icon">▣</span><p>${e(t.drop)}<b>${e(t.pick)}</b></p><small>${e(t.formats)}</small></div>
<div id="qrPreviewWrap" class="qr-preview" hidden><canvas id="qrCanvas"></canvas><button type="button" id="qrRemove" class="tp-round-btn" title="${e(t.remove)}" aria-label="${e(t.remove)}">✕</button></div>
<p id="qrReading" class="tp-muted" hidden>${e(t.reading)}</p>
${resultBox('qrResult')}
<p id="qrError" class="tp-error" hidden></p>
<p id="qrNotFound" class="tp-notice" hidden>${e(t.notFound)}</p>
</section>
<section id="qrCameraPanel" hidden>
<div id="qrCamIdle"><p class="tp-muted">${e(t.cameraIntro)}</p><button type="button" class="tp-btn" id="qrCamStart">${e(t.start)}</button></div>
<div id="qrCamActive" hidden>
<video id="qrVideo" muted playsinline autoplay></video><canvas id="qrCamCanvas" hidden></canvas>
<div class="qr-indicator"><span id="qrDot" class="qr-dot"></span><span id="qrStatus">${e(t.scanning)}</span></div>
<div id="qrCamListWrap" hidden><select id="qrCamList"></select></div>
<button type="button" class="tp-btn tp-btn-ghost" id="qrCamStop">${e(t.stop)}</button>
</div>
${resultBox('qrCamResult', `<button type="button" class="tp-btn" id="qrResume">${e(t.resume)}</button>`)}
<p id="qrCamError" class="tp-error" hidden></p>
</section>
</div>`,
  };
}

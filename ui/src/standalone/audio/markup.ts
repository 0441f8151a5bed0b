// Markup pieces both audio pages share: the drop zone, the progress area, the download link, the error line.
import { escHtml as e } from '../dom';

export const dropZone = (lead: string, pick: string, formats: string, accept: string) =>
  `<div id="dropZone" class="tp-drop" role="button" tabindex="0"><span class="tp-drop-icon">♪</span><p>${e(lead)}<b>${e(pick)}</b></p><small>${e(formats)}</small></div>
<input type="file" id="fileIn" accept="${accept}" hidden>`;

export const progressArea = (cancel: string) =>
  `<div id="progressWrap" class="tp-progress" hidden><span id="progressLabel"></span><div class="tp-bar" id="progressTrack" role="progressbar" aria-valuemin="0" aria-valuemax="100" aria-valuenow="0" aria-labelledby="progressLabel"><div id="progressBar"></div></div><button type="button" class="tp-btn" id="cancelBtn" hidden>✕ ${e(cancel)}</button></div>`;

export const downloadArea = (label: string) =>
  `<div id="downloadWrap" hidden><a id="downloadBtn" class="tp-btn" href="#">⬇ ${e(label)}</a></div><p id="errMsg" class="tp-error" hidden></p>`;

import type { Lang } from '../../kit/texts';
import { escHtml as e } from '../dom';
import { downloadArea, dropZone, progressArea } from '../audio/markup';
import { EXTRACT_FORMATS, QUALITIES } from './logic';
import { EXTRACT_TEXTS } from './texts';

export function audioExtractMarkup(lang: Lang) {
  const t = EXTRACT_TEXTS[lang];
  const formats = Object.entries(EXTRACT_FORMATS).map(([value, f]) => `<option value="${value}">${e(f.label)}</option>`).join('');
  const qualities = QUALITIES.map((q) => `<option value="${q}"${q === 'medium' ? ' selected' : ''}>${e(t[q])}</option>`).join('');
  return {
    ffmpeg: true,
    guide: t.guide,
    body: `<div class="tp-card">
${dropZone(t.drop, t.pick, t.formats, 'video/*')}
<div id="editorPanel" hidden>
<p id="fileInfo" class="ac-info"></p>
<video id="videoPreview" muted controls></video>
<div class="ac-times"><div class="ac-field"><label class="tp-label" for="outFormat">${e(t.format)}</label><select id="outFormat">${formats}</select></div>
<div class="ac-field"><label class="tp-label" for="quality">${e(t.quality)}</label><select id="quality">${qualities}</select></div></div>
<button type="button" class="tp-btn" id="extractBtn">♪ ${e(t.extract)}</button>
${progressArea(t.cancel)}
${downloadArea(t.download)}
</div>
</div>`,
  };
}

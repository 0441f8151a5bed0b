import type { Lang } from '../../kit/texts';
import { escHtml as e } from '../dom';
import { downloadArea, dropZone, progressArea } from '../audio/markup';
import { CUT_TEXTS } from './texts';

export function audioCutMarkup(lang: Lang) {
  const t = CUT_TEXTS[lang];
  const field = (id: string, label: string, hint: string, value: string) =>
    `<div class="ac-field"><label class="tp-label" for="${id}">${e(label)}</label><input id="${id}" class="tp-input" value="${value}" placeholder="${e(t.placeholder)}" autocomplete="off"><small class="tp-muted">${e(hint)}</small></div>`;
  return {
    ffmpeg: true,
    guide: t.guide,
    body: `<div class="tp-card">
${dropZone(t.drop, t.pick, t.formats, 'audio/*,video/*')}
<div id="editorPanel" hidden>
<p id="fileInfo" class="ac-info"></p>
<audio id="audioPlayer" controls hidden></audio><video id="videoPlayer" controls hidden></video>
<p id="noPreview" class="tp-muted" hidden>${e(t.noPreview)}</p>
<div class="ac-times">${field('startTime', t.start, t.startHint, '0')}${field('endTime', t.end, t.endHint, '')}</div>
<button type="button" class="tp-btn" id="cutBtn">✂ ${e(t.cut)}</button>
${progressArea(t.cancel)}
${downloadArea(t.download)}
</div>
</div>`,
  };
}

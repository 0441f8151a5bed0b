import type { Lang } from '../../kit/texts';
import { escHtml as e } from '../dom';
import { FLAGS } from './logic';
import { REGEX_DEFAULTS, REGEX_TEXTS } from './texts';

export function regexMarkup(lang: Lang) {
  const t = REGEX_TEXTS[lang];
  const d = REGEX_DEFAULTS[lang];
  const flags = FLAGS.map((f) => `<button type="button" class="rx-flag${f === 'g' || f === 'i' ? ' active' : ''}" data-flag="${f}" title="${e(t.flagTips[f])}" aria-pressed="${f === 'g' || f === 'i'}">${f}</button>`).join('');
  return {
    guide: t.guide,
    body: `<div class="tp-card">
<label class="tp-label" for="rxPattern">${e(t.pattern)}</label>
<div class="rx-pattern-row"><span class="rx-slash">/</span><input id="rxPattern" class="tp-input rx-input" spellcheck="false" autocomplete="off" placeholder="${e(t.patternPlaceholder)}" value="${e(d.pattern)}"><span class="rx-slash">/</span><div class="rx-flags">${flags}</div></div>
<p id="rxError" class="tp-error" hidden></p>
<label class="tp-label" for="rxText">${e(t.testText)}</label>
<textarea id="rxText" class="tp-input rx-text" rows="6" spellcheck="false" placeholder="${e(t.testPlaceholder)}">${e(d.text)}</textarea>
<div id="rxStats" class="rx-stats"><div class="rx-stat"><span id="rxCount">0</span><small>${e(t.matches)}</small></div><div class="rx-stat"><span id="rxGroups">0</span><small>${e(t.groups)}</small></div><div class="rx-stat"><span id="rxFlags">—</span><small>${e(t.flags)}</small></div></div>
<p id="rxNote" class="tp-muted" hidden></p>
<h3 class="tp-subtitle">${e(t.highlighted)}</h3>
<div id="rxOutput" class="rx-output">—</div>
<div id="rxTableWrap" hidden><h3 class="tp-subtitle">${e(t.details)}</h3>
<table class="rx-table"><thead><tr><th>#</th><th>${e(t.colMatch)}</th><th>${e(t.colIndex)}</th><th>${e(t.colGroups)}</th></tr></thead><tbody id="rxRows"></tbody></table></div>
</div>`,
  };
}

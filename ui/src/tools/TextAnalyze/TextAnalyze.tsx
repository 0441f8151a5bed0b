import { useMemo, useState } from 'preact/hooks';
import { pickTexts } from '../../kit/texts';
import type { ToolProps } from '../../kit/toolProps';
import { frequentWords, STAT_KEYS, textStats } from './logic';
import { texts } from './texts';
import { ToolHeader } from '../../kit/ToolHeader';

export default function TextAnalyze({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const [input, setInput] = useState('');
  const stats = useMemo(() => textStats(input), [input]);
  const frequent = useMemo(() => (input.trim() ? frequentWords(input) : []), [input]);

  return (
    <div class="zelto-tool zelto-textanalyze">
      <ToolHeader title={t.title} subtitle={t.subtitle} />
      <div class="zelto-grid-2">
        <div class="zelto-panel zelto-field">
          <label for="ta-input">{t.input}</label>
          <textarea id="ta-input" class="zelto-textarea" style={{ minHeight: '260px' }} placeholder={t.placeholder}
            value={input} onInput={(e) => setInput(e.currentTarget.value)} />
        </div>
        <div class="zelto-panel" id="ta-stats">
          {input === '' ? (
            <p class="zelto-muted">{t.empty}</p>
          ) : (
            <>
              <dl style={{ display: 'grid', gridTemplateColumns: 'repeat(2, 1fr)', gap: '10px', margin: 0 }}>
                {STAT_KEYS.map((key) => (
                  <div key={key} class="ta-stat" data-stat={key}
                    style={{ background: 'var(--soft)', borderRadius: 'var(--radius-small)', padding: '10px 12px' }}>
                    <dd style={{ margin: 0, fontSize: '1.5rem', fontWeight: 700, color: 'var(--cyan)' }}>{stats[key]}</dd>
                    <dt class="zelto-muted">{t.stats[key]}</dt>
                  </div>
                ))}
              </dl>
              {frequent.length > 0 && (
                <div style={{ marginTop: '16px' }}>
                  <div class="zelto-panel-title">{t.frequent}</div>
                  <div class="zelto-row" id="ta-frequent">
                    {frequent.map(([word, count]) => (
                      <span key={word} class="zelto-chip">{`${word} (${count})`}</span>
                    ))}
                  </div>
                </div>
              )}
            </>
          )}
        </div>
      </div>
    </div>
  );
}

import type { ComponentChildren } from 'preact';
import { useRef, useState } from 'preact/hooks';
import { pickTexts } from '../../kit/texts';
import { useClipboard } from '../../kit/useClipboard';
import { useStyles } from '../../kit/useStyles';
import type { ToolProps } from '../../kit/toolProps';
import { inspectToken, nowInSeconds } from './logic';
import { texts } from './texts';
import css from './JwtTool.css?inline';
import { ToolHeader } from '../../kit/ToolHeader';

const localTime = (seconds: number) => new Date(seconds * 1000).toLocaleString();

export default function JwtTool({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const root = useRef<HTMLDivElement>(null);
  useStyles(css, root);
  const { copy, isCopied } = useClipboard(1500);
  const [token, setToken] = useState('');
  const result = inspectToken(token, nowInSeconds());

  const jsonPanel = (key: 'header' | 'payload', value: unknown, extra?: ComponentChildren) => {
    const json = JSON.stringify(value, null, 2);
    return (
      <div class="zelto-panel" id={`jwt-${key}`}>
        <div class="zelto-row zelto-jwt-panel-head">
          <div class="zelto-panel-title">{t[key]}</div>
          <button type="button" class="zelto-btn zelto-btn-small zelto-jwt-copy" onClick={() => copy(json, key)}>
            {isCopied(key) ? '✓' : t.copy}
          </button>
        </div>
        <pre class="zelto-mono zelto-jwt-json">{json}</pre>
        {extra}
      </div>
    );
  };

  return (
    <div class="zelto-tool zelto-jwt" ref={root}>
      <ToolHeader title={t.title} subtitle={t.subtitle} />

      <div class="zelto-panel">
        <div class="zelto-field">
          <label for="jwt-token">{t.token}</label>
          <textarea
            id="jwt-token"
            class="zelto-textarea"
            spellcheck={false}
            placeholder={t.placeholder}
            value={token}
            onInput={(e) => setToken(e.currentTarget.value)}
          />
        </div>
        <div class="zelto-row zelto-jwt-chips">
          {(result.kind === 'parts' || result.kind === 'undecodable') && <span class="zelto-jwt-chip bad">{t[result.kind]}</span>}
          {result.kind === 'decoded' && (
            <>
              {result.expired && <span class="zelto-jwt-chip bad">{t.expired}</span>}
              {result.exp !== undefined && !result.expired && <span class="zelto-jwt-chip good">{t.valid}</span>}
              {result.notYetValid && <span class="zelto-jwt-chip warn">{t.notYetValid}</span>}
              <span class="zelto-jwt-chip">
                {t.algorithm}: {result.alg}
              </span>
            </>
          )}
        </div>
      </div>

      {result.kind === 'decoded' && (
        <>
          {jsonPanel('header', result.header)}
          {jsonPanel(
            'payload',
            result.payload,
            (result.iat ?? result.exp ?? result.nbf) !== undefined && (
              <ul class="zelto-jwt-claims">
                {result.iat !== undefined && (
                  <li>
                    {t.issued}: {localTime(result.iat)} ({result.iat})
                  </li>
                )}
                {result.exp !== undefined && (
                  <li>
                    {t.expires}: <span class={result.expired ? 'bad' : 'good'}>{localTime(result.exp)} ({result.exp})</span>
                  </li>
                )}
                {result.nbf !== undefined && (
                  <li>
                    {t.notBefore}: {localTime(result.nbf)} ({result.nbf})
                  </li>
                )}
              </ul>
            ),
          )}
          <div class="zelto-panel" id="jwt-signature">
            <div class="zelto-panel-title">{t.signature}</div>
            <pre class="zelto-mono zelto-jwt-json">{result.signature}</pre>
          </div>
        </>
      )}
    </div>
  );
}

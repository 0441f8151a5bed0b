import { useMemo, useState } from 'preact/hooks';
import { CustomSelect } from '../../kit/CustomSelect';
import { pickTexts } from '../../kit/texts';
import { useClipboard } from '../../kit/useClipboard';
import { deliverOutput } from '../../shell/delivery';
import type { ToolProps } from '../../kit/toolProps';
import { DOWNLOAD_NAME, downloadContent, formatJson, INDENTS, SAMPLE_JSON, type Indent, type JsonStatus } from './logic';
import { texts } from './texts';
import { ToolHeader } from '../../kit/ToolHeader';

const STATUS_COLOUR: Record<JsonStatus, string> = { empty: 'var(--muted)', valid: 'var(--lime)', invalid: 'var(--red)' };

export default function JsonFormatTool({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const [input, setInput] = useState('');
  const [indent, setIndent] = useState<Indent>('2');
  // "Formatear" re-runs the formatting of the same input; the counter makes that a real recomputation.
  const [formatRuns, setFormatRuns] = useState(0);
  const { output, status, error } = useMemo(() => formatJson(input, indent), [input, indent, formatRuns]);
  const { copy, isCopied } = useClipboard(1200);

  const download = () => {
    const blob = new Blob([downloadContent(output, input)], { type: 'application/json;charset=utf-8' });
    deliverOutput(blob, DOWNLOAD_NAME).catch((e) => console.error('Saving the JSON file failed', e));
  };

  return (
    <div class="zelto-tool zelto-jsonformat">
      <ToolHeader title={t.title} subtitle={t.subtitle} />
      <div class="zelto-panel">
        <div class="zelto-row">
          <span id="json-status" class={`zelto-chip json-status-${status}`} style={{ color: STATUS_COLOUR[status], cursor: 'default' }}>
            {t.status[status]}
          </span>
          <span class="zelto-label">{t.indent}</span>
          <CustomSelect id="json-indent" ariaLabel={t.indent} value={indent}
            options={INDENTS.map((value) => ({ value, label: t.indents[value] }))}
            onChange={(v) => setIndent(v as Indent)} />
          <button type="button" id="json-sample" class="zelto-btn zelto-btn-small" onClick={() => setInput(SAMPLE_JSON)}>{t.sample}</button>
          <button type="button" id="json-clear" class="zelto-btn zelto-btn-small" onClick={() => setInput('')}>{t.clear}</button>
        </div>
        {status === 'invalid' && <p class="zelto-error" id="json-error">⚠ {t.syntaxError}{error}</p>}
      </div>
      <div class="zelto-grid-2">
        <div class="zelto-panel zelto-field">
          <label for="json-input">{t.input}</label>
          <textarea id="json-input" class="zelto-textarea" style={{ minHeight: '320px' }} spellcheck={false}
            placeholder={t.placeholder} value={input} onInput={(e) => setInput(e.currentTarget.value)} />
        </div>
        <div class="zelto-panel zelto-field">
          <label for="json-output">{t.output}</label>
          <textarea id="json-output" class="zelto-textarea" style={{ minHeight: '320px' }} readOnly value={output} />
        </div>
      </div>
      <div class="zelto-row">
        <button type="button" id="json-format" class="zelto-btn zelto-btn-primary" onClick={() => setFormatRuns((n) => n + 1)}>
          {t.format}
        </button>
        <button type="button" id="json-copy" class="zelto-btn" disabled={!output} onClick={() => copy(output)}>
          {isCopied() ? '✓' : t.copy}
        </button>
        <button type="button" id="json-download" class="zelto-btn" disabled={!output && !input.trim()} onClick={download}>
          {t.download}
        </button>
      </div>
    </div>
  );
}

import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { conversionPagePath, formatCardName } from '../../catalogue';
import { dataOptions, defaultValues, type OptionValue, type OptionValues } from '../../catalogue/options';
import { convertDataText } from '../../engines/data/client';
import { DataError } from '../../engines/data/errors';
import { FormatCards, OptionRow, PresetSelector, useFormatCardStyles } from '../../converters';
import { pickTexts } from '../../kit/texts';
import { ToolHeader } from '../../kit/ToolHeader';
import { useClipboard } from '../../kit/useClipboard';
import { useStyles } from '../../kit/useStyles';
import { handOverText, PENDING_FORMAT_KEY, takeHandedOverText, takePendingFile } from '../../shell/intake';
import { notify, recordConversion } from '../../shell/services';
import { useJob } from '../../shell/useJob';
import type { ToolProps } from '../../kit/toolProps';
import css from './DataRurovuder.css?inline';
import { asDataFormat, DATA_FORMATS, detectFormat, initialFormats, settingsFrom, utf8Length, type DataFormat } from './logic';
import { texts, type DataTexts } from './texts';

/** A failure on screen: our sentence, and a reader's own words (where in the text it stopped) on a line below. */
interface Failure {
  text: string;
  detail?: string;
}

function failureOf(error: unknown, t: DataTexts, source: DataFormat): Failure {
  if (error instanceof DataError) {
    return error.code === 'syntax' ? { text: t.syntax(source.toUpperCase()), detail: error.detail } : { text: t.errors[error.code](error.detail) };
  }
  return { text: t.errorFallback, detail: error instanceof Error ? error.message : String(error) };
}

/** Takes the text another page or the drop zone handed over, with its format when one came along. */
async function takeHandover(): Promise<{ text: string; format?: DataFormat } | undefined> {
  const text = await takeHandedOverText();
  if (text === null) return undefined;
  try {
    const format = asDataFormat(localStorage.getItem(PENDING_FORMAT_KEY));
    localStorage.removeItem(PENDING_FORMAT_KEY);
    return { text, format };
  } catch {
    return { text };
  }
}

export default function DataRurovuder({ lang, initialFrom, initialTo }: ToolProps) {
  const t = pickTexts(lang, texts);
  const english = lang === 'en';
  const root = useRef<HTMLDivElement>(null);
  useStyles(css, root);
  useFormatCardStyles(root);
  const { copy, isCopied } = useClipboard();

  const initial = useMemo(() => initialFormats(initialFrom, initialTo), []);
  const [input, setInput] = useState('');
  const [source, setSource] = useState<DataFormat>(initial.source);
  const [sourceGrid, setSourceGrid] = useState(false);
  const [target, setTarget] = useState<DataFormat | undefined>(initial.target);
  const [targetGrid, setTargetGrid] = useState(!initial.target);
  const [values, setValues] = useState<OptionValues>(() => (initial.target ? defaultValues(dataOptions(initial.target)) : {}));
  // A hand-over to another page that failed; the job's own failures come from the job.
  const [notice, setNotice] = useState('');
  const job = useJob<string, never, Failure>([input, source, target, values]);
  const output = job.result ?? '';
  const error: Failure | null = job.error ?? (job.cancelled ? { text: t.cancelled } : notice ? { text: notice } : null);

  useEffect(() => {
    let live = true;
    void takeHandover().then((handed) => {
      if (!handed || !live) return;
      // A dropped data file arrives as its text; the file the drop zone also parked is taken too, so that it does
      // not turn up in the next tool that looks for a pending file.
      if (handed.format) void takePendingFile();
      setInput(handed.text);
      setSource(handed.format ?? (initial.fixedSource ? initial.source : detectFormat(handed.text)));
    });
    return () => {
      live = false;
    };
  }, []);

  const options = useMemo(() => (target ? dataOptions(target, english) : []), [target, english]);

  const onBlur = () => {
    if (!initial.fixedSource && input.trim()) setSource(detectFormat(input));
  };

  const chooseSource = (format: string) => {
    setSource(format as DataFormat);
    setSourceGrid(false);
    if (format === target) {
      setTarget(undefined);
      setTargetGrid(true);
    }
  };

  const chooseTarget = async (format: string) => {
    const page = conversionPagePath(source, format, english);
    if (page && page !== window.location.pathname) {
      if (input.trim() && !(await handOverText(input))) {
        setNotice(t.handoverFailed);
        return;
      }
      window.location.assign(page);
      return;
    }
    setTarget(format as DataFormat);
    setTargetGrid(false);
    setNotice('');
    setValues(defaultValues(dataOptions(format)));
  };

  const convert = async () => {
    if (!target || !input.trim() || job.busy) return;
    setNotice('');
    const describe = (failure: unknown) => failureOf(failure, t, source);
    const outcome = await job.run(({ signal }) => convertDataText(source, target, input, settingsFrom(values), { signal }), describe);
    if (outcome.status === 'done') {
      recordConversion(utf8Length(outcome.result));
      notify(t.doneTitle, t.doneBody);
    }
    // A cancel is the user's own doing: no failure notice for it.
    if (outcome.status === 'failed') notify(t.errorTitle, describe(outcome.error).text);
  };

  const setOption = (id: string, value: OptionValue) => setValues((v) => ({ ...v, [id]: value }));
  const targets = DATA_FORMATS.filter((f) => f !== source);

  return (
    <div ref={root} class="zelto-tool zelto-data">
      <ToolHeader title={t.title} subtitle={t.subtitle} />

      <section class="zelto-panel zelto-data-step" id="zelto-data-step1">
        <div class="zelto-panel-title">{t.step(1)}</div>
        <h3>{t.pasteTitle}</h3>
        <textarea
          class="zelto-textarea zelto-data-input"
          id="zelto-data-input"
          spellcheck={false}
          placeholder={t.placeholder}
          value={input}
          onInput={(e) => setInput(e.currentTarget.value)}
          onBlur={onBlur}
        />
        <div class="zelto-row zelto-data-source">
          <span class="zelto-muted">{t.detected}:</span>
          <span class="zelto-chip active" id="zelto-data-source">{source.toUpperCase()}</span>
          <button type="button" class="zelto-btn zelto-btn-ghost zelto-btn-small" id="zelto-data-change-source" onClick={() => setSourceGrid((open) => !open)}>{t.changeSource}</button>
        </div>
        {sourceGrid && <FormatCards kind="source" formats={DATA_FORMATS} active={source} english={english} onChoose={chooseSource} />}
      </section>

      <section class="zelto-panel zelto-data-step" id="zelto-data-step2">
        <div class="zelto-panel-title">{t.step(2)}</div>
        <h3>{t.targetTitle}</h3>
        {targetGrid || !target ? (
          <FormatCards kind="target" formats={targets} active={target} english={english} onChoose={chooseTarget} />
        ) : (
          <div class="zelto-row">
            <span class="zelto-chip active" id="zelto-data-target">{formatCardName(target, english)}</span>
            <button type="button" class="zelto-btn zelto-btn-ghost zelto-btn-small" id="zelto-data-change-format" onClick={() => setTargetGrid(true)}>{t.changeFormat}</button>
          </div>
        )}
      </section>

      {target && !targetGrid && (
        <section class="zelto-panel zelto-data-step" id="zelto-data-step3">
          <div class="zelto-panel-title">{t.step(3)}</div>
          <h3>{t.optionsTitle}</h3>
          <PresetSelector lang={lang} type="data" format={target} values={values} onApply={setValues} />
          {options.length > 0 && (
            <div class="zelto-data-options">
              {options.map((o) => <OptionRow key={o.id} option={o} value={values[o.id]} onChange={(v) => setOption(o.id, v)} />)}
            </div>
          )}
          <textarea class="zelto-textarea zelto-data-output" id="zelto-data-output" readOnly spellcheck={false} placeholder={t.outputPlaceholder} value={output} />
          {error && <p class="zelto-error" id="zelto-data-error" role="alert">⚠ {error.text}</p>}
          {error?.detail && <p class="zelto-muted" id="zelto-data-error-detail">{t.detail(error.detail)}</p>}
          <div class="zelto-row zelto-data-actions">
            <button type="button" class="zelto-btn zelto-btn-primary" id="zelto-data-convert" disabled={!input.trim() || job.busy} onClick={convert}>
              {job.busy ? t.converting : t.convert}
            </button>
            {job.busy && <button type="button" class="zelto-btn" id="zelto-data-cancel" onClick={job.cancel}>{t.cancel}</button>}
            <button type="button" class="zelto-btn" id="zelto-data-copy" disabled={!output} onClick={() => copy(output)}>
              {isCopied() ? '✓' : t.copy}
            </button>
          </div>
        </section>
      )}
    </div>
  );
}

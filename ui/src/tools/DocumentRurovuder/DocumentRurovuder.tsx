import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { conversionPagePath, formatCardName } from '../../catalogue';
import { DropArea } from '../../kit/DropArea';
import { FormatCards, useFormatCardStyles } from '../../converters';
import { pickTexts } from '../../kit/texts';
import { ToolHeader } from '../../kit/ToolHeader';
import { useClipboard } from '../../kit/useClipboard';
import { useStyles } from '../../kit/useStyles';
import { deliverOutput } from '../../shell/delivery';
import { handOverText, onGlobalFileDropped, storePendingFile, takeHandedOverText, takePendingFile } from '../../shell/intake';
import { recordConversion } from '../../shell/services';
import type { ToolProps } from '../../kit/toolProps';
import { useJob } from '../../shell/useJob';
import css from './DocumentRurovuder.css?inline';
import {
  asDocFormat, convertDocument, decodeDocument, documentOutputName, DOC_FORMATS, fileDocFormat, initialDocFormats,
  targetAfterSourceChange, targetsFor, type DocFormat,
} from './logic';
import { texts } from './texts';

const parseHtml = (html: string) => new DOMParser().parseFromString(html, 'text/html');

export default function DocumentRurovuder({ lang, initialFrom, initialTo }: ToolProps) {
  const t = pickTexts(lang, texts);
  const english = lang === 'en';
  const root = useRef<HTMLDivElement>(null);
  useStyles(css, root);
  useFormatCardStyles(root);
  const { copy, isCopied } = useClipboard();

  const initial = useMemo(() => initialDocFormats(initialFrom, initialTo), []);
  const [file, setFile] = useState<File | null>(null);
  const [input, setInput] = useState('');
  const [source, setSource] = useState<DocFormat>(initial.source);
  const [target, setTarget] = useState<DocFormat | undefined>(initial.target);
  const [gridOpen, setGridOpen] = useState(!initial.target);
  // A file that could not be read or a hand-over that failed, shown where the output goes.
  const [notice, setNotice] = useState('');
  const job = useJob<string>([file, input, source, target]);
  const output = job.result ?? (job.error || notice);
  // Each load gets a number, so a slow read finishing after a newer one never replaces it.
  const loads = useRef(0);

  // A new source drops a target it does not offer (listeners registered at mount see the state of then, so this
  // follows the source instead of reading the target where the source is set).
  useEffect(() => {
    if (target && !targetAfterSourceChange(source, target)) {
      setTarget(undefined);
      setGridOpen(true);
    }
  }, [source]);

  const loadFile = async (picked: File, keepInput = false) => {
    const id = ++loads.current;
    setFile(picked);
    const format = asDocFormat(fileDocFormat(picked.name));
    if (format && !initial.fixedSource) setSource(format);
    setNotice('');
    if (keepInput) return;
    try {
      const text = decodeDocument(new Uint8Array(await picked.arrayBuffer()));
      if (id === loads.current) setInput(text);
    } catch (error) {
      console.error('Reading the document failed', error);
      if (id === loads.current) setNotice(t.readFailed);
    }
  };

  useEffect(() => {
    let live = true;
    void takeHandedOverText().then(async (handed) => {
      if (live && handed !== null) setInput(handed);
      const pending = await takePendingFile();
      if (live && pending) void loadFile(pending, handed !== null);
    });
    const stop = onGlobalFileDropped((dropped) => {
      if (asDocFormat(fileDocFormat(dropped.name))) void loadFile(dropped);
    });
    return () => {
      live = false;
      stop();
    };
  }, []);

  const removeFile = () => {
    loads.current++;
    setFile(null);
    setNotice('');
  };

  const chooseTarget = async (format: string) => {
    const page = conversionPagePath(source, format, english);
    if (page && page !== window.location.pathname) {
      if (file) await storePendingFile(file);
      if (input.trim() && !(await handOverText(input))) {
        setNotice(t.handoverFailed);
        return;
      }
      window.location.assign(page);
      return;
    }
    setTarget(format as DocFormat);
    setGridOpen(false);
    setNotice('');
  };

  const convert = async () => {
    if (!target || !input.trim()) return;
    setNotice('');
    const outcome = await job.run(
      () => convertDocument(source, target, input, parseHtml),
      (error) => t.failed(error instanceof Error ? error.message : String(error)),
    );
    if (outcome.status === 'done' && outcome.result) recordConversion(new TextEncoder().encode(outcome.result).length);
  };

  // Only a converted text is offered: a failure or notice in the output area is never saved or copied as a result.
  const download = () => {
    if (!target || !job.result) return;
    deliverOutput(new Blob([job.result], { type: 'text/plain' }), documentOutputName(file?.name, target)).catch((e) =>
      console.error('Saving the document failed', e),
    );
  };

  const targets = targetsFor(source);

  return (
    <div ref={root} class="zelto-tool zelto-doc">
      <ToolHeader title={t.title} subtitle={t.subtitle} />

      <section class="zelto-panel zelto-doc-step" id="zelto-doc-step1">
        <div class="zelto-panel-title">{t.step(1)}</div>
        <h3>{t.loadTitle}</h3>
        <DropArea onFiles={(files) => void loadFile(files[0])} accept=".txt,.md,.html,.htm,.rtf" className="zelto-doc-drop">
          <strong>{file ? file.name : t.drop}</strong>
          <div class="zelto-muted zelto-doc-drop-hint">{t.dropHint}</div>
        </DropArea>
        {file && (
          <button type="button" class="zelto-btn zelto-btn-ghost zelto-btn-small zelto-doc-remove" aria-label={`${t.remove} ${file.name}`} title={t.remove} onClick={removeFile}>×</button>
        )}
        <textarea class="zelto-textarea zelto-doc-input" id="zelto-doc-input" spellcheck={false} placeholder={t.placeholder} value={input} onInput={(e) => setInput(e.currentTarget.value)} />
        <div class="zelto-row zelto-doc-source">
          <span class="zelto-muted">{t.source}:</span>
          <span class="zelto-chip active" id="zelto-doc-source">{source.toUpperCase()}</span>
          {!initial.fixedSource &&
            DOC_FORMATS.map((f) => (
              <button type="button" key={f} class={`zelto-chip ${f === source ? 'active' : ''}`} data-source={f} onClick={() => setSource(f)}>{f}</button>
            ))}
        </div>
      </section>

      <section class="zelto-panel zelto-doc-step" id="zelto-doc-step2">
        <div class="zelto-panel-title">{t.step(2)}</div>
        <h3>{t.targetTitle}</h3>
        {targets.length === 0 ? (
          <p class="zelto-muted" id="zelto-doc-no-targets">{t.noTargets}</p>
        ) : gridOpen || !target ? (
          <FormatCards kind="target" formats={targets} active={target} english={english} onChoose={chooseTarget} />
        ) : (
          <div class="zelto-row">
            <span class="zelto-chip active" id="zelto-doc-target">{formatCardName(target, english)}</span>
            <button type="button" class="zelto-btn zelto-btn-ghost zelto-btn-small" id="zelto-doc-change-format" onClick={() => setGridOpen(true)}>{t.changeFormat}</button>
          </div>
        )}
      </section>

      {target && !gridOpen && (
        <section class="zelto-panel zelto-doc-step" id="zelto-doc-step3">
          <div class="zelto-panel-title">{t.step(3)}</div>
          <h3>{t.convertTitle}</h3>
          <textarea class="zelto-textarea zelto-doc-output" id="zelto-doc-output" readOnly spellcheck={false} placeholder={t.outputPlaceholder} value={output} />
          <div class="zelto-row zelto-doc-actions">
            <button type="button" class="zelto-btn zelto-btn-primary" id="zelto-doc-convert" disabled={!input.trim()} onClick={convert}>{t.convert}</button>
            {job.result && <button type="button" class="zelto-btn" id="zelto-doc-download" onClick={download}>{t.download}</button>}
            {job.result && <button type="button" class="zelto-btn" id="zelto-doc-copy" onClick={() => copy(job.result!)}>{isCopied() ? '✓' : t.copy}</button>}
          </div>
        </section>
      )}
    </div>
  );
}

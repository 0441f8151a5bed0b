import { useEffect, useRef, useState } from 'preact/hooks';
import { announce } from '../../kit/announce';
import { DropArea } from '../../kit/DropArea';
import { CopyIcon } from '../../kit/icons';
import { pickTexts } from '../../kit/texts';
import { useClipboard } from '../../kit/useClipboard';
import { useStyles } from '../../kit/useStyles';
import type { ToolProps } from '../../kit/toolProps';
import { useJob } from '../../shell/useJob';
import { JobProgress } from '../../kit/JobProgress';
import { formatSize } from '../../kit/formatSize';
import { digestInWorker } from './digestInWorker';
import { digestFile } from './hashFile';
import { ALGORITHMS, canHashText, checksumFromList, checksumVerdict, type Digests } from './logic';
import { texts } from './texts';
import css from './HashTool.css?inline';
import { ToolHeader } from '../../kit/ToolHeader';

type Mode = 'text' | 'file';

const describe = (error: unknown) => (error instanceof Error ? error.message : String(error));

export default function HashTool({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const root = useRef<HTMLDivElement>(null);
  useStyles(css, root);
  const { copy, isCopied } = useClipboard(1500);
  const [mode, setMode] = useState<Mode>('text');
  const [text, setText] = useState('');
  const [fileName, setFileName] = useState('');
  // Each new text or file replaces the running job: a slow file never overwrites a newer choice.
  const job = useJob<Digests, { done: number; total: number }>();
  const { result: digests, error, progress } = job;
  const [expected, setExpected] = useState('');
  // A dropped checksum list stays, so the next file picks its own line from it.
  const [checksumList, setChecksumList] = useState('');
  const switchMode = (next: Mode) => {
    job.clear();
    setMode(next);
    setFileName('');
  };

  const hashText = () =>
    job.run(() => digestInWorker(new TextEncoder().encode(text).slice().buffer), (failure) => t.textError + describe(failure));

  const hashFile = ([file]: File[]) => {
    if (!file) return;
    setFileName(file.name);
    if (checksumList) setExpected(checksumFromList(checksumList, file.name) ?? '');
    void job.run(({ signal, onProgress }) => {
      onProgress({ done: 0, total: file.size });
      return digestFile(file, (done) => onProgress({ done, total: file.size }), signal);
    }, (failure) => t.fileError + describe(failure));
  };

  const loadChecksumList = async ([file]: File[]) => {
    if (!file) return;
    const list = await file.text();
    setChecksumList(list);
    setExpected(checksumFromList(list, fileName) ?? '');
  };

  const verdict = digests && expected.trim() ? checksumVerdict(expected, digests) : undefined;
  // The digests appear without moving focus: a screen reader is told they are there, and the verdict if one is asked.
  useEffect(() => {
    if (!digests) return;
    announce(verdict ? `${t.done} ${verdict.algorithm}: ${verdict.matches ? t.matches : t.differs}` : t.done);
  }, [digests]);
  const percent = progress ? (progress.total ? (progress.done / progress.total) * 100 : 100) : 0;

  return (
    <div class="zelto-tool zelto-hash" ref={root}>
      <ToolHeader title={t.title} subtitle={t.subtitle} />

      <div class="zelto-row zelto-hash-modes">
        <button type="button" id="hash-mode-text" class={`zelto-chip ${mode === 'text' ? 'active' : ''}`} onClick={() => switchMode('text')}>
          {t.modeText}
        </button>
        <button type="button" id="hash-mode-file" class={`zelto-chip ${mode === 'file' ? 'active' : ''}`} onClick={() => switchMode('file')}>
          {t.modeFile}
        </button>
      </div>

      <div class="zelto-panel">
        {mode === 'text' ? (
          <>
            <textarea
              id="hash-text"
              class="zelto-textarea"
              spellcheck={false}
              placeholder={t.placeholder}
              value={text}
              onInput={(e) => setText(e.currentTarget.value)}
            />
            <button type="button" id="hash-compute" class="zelto-btn zelto-btn-primary zelto-hash-compute" disabled={!canHashText(text)} onClick={hashText}>
              {t.compute}
            </button>
          </>
        ) : (
          <>
            <DropArea onFiles={hashFile} hostFiles className="zelto-hash-drop">
              <strong class="zelto-hash-drop-title">{fileName || t.dropTitle}</strong>
              <span class="zelto-hash-drop-subtitle">{t.dropSubtitle}</span>
            </DropArea>
            {progress && (
              <JobProgress
                id="hash-progress"
                percent={percent}
                label={`${formatSize(progress.done)} / ${formatSize(progress.total)} · ${Math.floor(percent)} %`}
                onCancel={job.cancel}
                cancelText={t.cancel}
              />
            )}
            <div class="zelto-hash-expected">
              <input
                id="hash-expected"
                class="zelto-input"
                spellcheck={false}
                placeholder={t.expectedPlaceholder}
                aria-label={t.expectedPlaceholder}
                value={expected}
                onInput={(e) => setExpected(e.currentTarget.value)}
              />
              <DropArea onFiles={loadChecksumList} accept=".md5,.sha1,.sha256,.sha384,.sha512,.txt,text/plain" className="zelto-hash-list">
                <span>{t.checksumList}</span>
              </DropArea>
            </div>
            {expected.trim() && digests && !verdict && <p class="zelto-hash-unknown">{t.expectedUnknown}</p>}
          </>
        )}
        {error && <p class="zelto-error zelto-hash-error">⚠ {error}</p>}
      </div>

      {digests && (
        <div class="zelto-panel zelto-hash-results">
          {ALGORITHMS.map((algorithm) => (
            <div
              class={`zelto-hash-row ${verdict?.algorithm === algorithm ? (verdict.matches ? 'match' : 'mismatch') : ''}`}
              key={algorithm}
              data-algorithm={algorithm}
            >
              <span class="zelto-hash-label">{algorithm}</span>
              <code class="zelto-mono zelto-hash-digest">{digests[algorithm]}</code>
              {verdict?.algorithm === algorithm && (
                <span class="zelto-hash-verdict">{verdict.matches ? t.matches : t.differs}</span>
              )}
              <button
                type="button"
                class="zelto-btn zelto-btn-small zelto-btn-ghost zelto-hash-copy"
                title={t.copy}
                aria-label={`${t.copy} ${algorithm}`}
                onClick={() => copy(digests[algorithm], algorithm)}
              >
                {isCopied(algorithm) ? '✓' : <CopyIcon />}
              </button>
            </div>
          ))}
        </div>
      )}
    </div>
  );
}

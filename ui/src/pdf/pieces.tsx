// The page pieces every PDF tool lays out: frame, file row, error box, action bar with progress, result panel.
import type { ComponentChildren } from 'preact';
import { useRef } from 'preact/hooks';
import type { JobProgress } from '../engines/pdf';
import { formatSize } from '../kit/formatSize';
import { pickTexts, type Lang } from '../kit/texts';
import { useStyles } from '../kit/useStyles';
import { ToolHeader } from '../kit/ToolHeader';
import type { ResultRecord } from '../shell/delivery';
import { storePendingFile } from '../shell/intake';
import type { PdfFailure } from './usePdfJob';
import { texts } from './texts';
import css from './pdf.css?inline';

const UNLOCK_ROUTE = '/pdf/desbloquear';

/** The frame of a PDF tool view: the shared style sheet and the tool's header. */
export function PdfTool({ id, title, subtitle, children }: { id: string; title: string; subtitle: string; children: ComponentChildren }) {
  const root = useRef<HTMLDivElement>(null);
  useStyles(css, root);
  return (
    <div class="zelto-tool zelto-pdf-tool" id={id} ref={root}>
      <ToolHeader title={title} subtitle={subtitle} className="tool-view-header" />
      {children}
    </div>
  );
}

/** The chosen file: name, size and, when known, its page count. */
export function FileRow({ file, pages, lang, showSize = true }: { file: File; pages?: number; lang: Lang; showSize?: boolean }) {
  const t = pickTexts(lang, texts);
  return (
    <div class="file-list">
      <div class="file-item">
        <span class="fi-name">{file.name}</span>
        {showSize && <span class="fi-size">{formatSize(file.size)}</span>}
        {pages !== undefined && pages > 0 && <span class="fi-pages">{`${pages} ${t.pages}`}</span>}
      </div>
    </div>
  );
}

function openUnlock(file: File) {
  void storePendingFile(file).then(() => {
    if (window.zeltoNavigate) window.zeltoNavigate(UNLOCK_ROUTE);
    else window.location.href = `/web/#${UNLOCK_ROUTE}`;
  });
}

/** The error line ("⚠ " first unless `bare`); a password-protected file gets a button to the unlock tool. */
export function ErrorBox({ error, lang, bare = false }: { error: PdfFailure | null; lang: Lang; bare?: boolean }) {
  if (!error) return null;
  const t = pickTexts(lang, texts);
  const file = error.file;
  return (
    <div class="conv-error zelto-error" role="alert">
      <span class="conv-error-text">{(bare ? '' : '⚠ ') + error.text}</span>
      {error.detail && <span class="conv-error-detail">{t.detail(error.detail)}</span>}
      {error.kind === 'encrypted' && file && (
        <button type="button" class="zelto-btn zelto-btn-small btn btn-secondary pdf-unlock" onClick={() => openUnlock(file)}>
          {t.unlock}
        </button>
      )}
    </div>
  );
}

/** "Archivo 2 de 3 · página 40 de 120" for a job's progress, or "" when it told nothing yet. */
export function progressText(progress: JobProgress | null, lang: Lang): string {
  if (!progress) return '';
  const t = pickTexts(lang, texts);
  const parts: string[] = [];
  if (progress.file && progress.files && progress.files > 1) parts.push(t.fileOf(progress.file, progress.files));
  if (progress.page && progress.pages) parts.push(t.pageOf(progress.page, progress.pages));
  const text = parts.join(' · ');
  return text && text[0].toUpperCase() + text.slice(1);
}

function progressFraction(progress: JobProgress | null): number | undefined {
  if (!progress) return undefined;
  const { file, files, page, pages } = progress;
  const within = page && pages ? page / pages : 0;
  if (file && files) return (file - 1 + within) / files;
  return pages ? within : undefined;
}

interface ActionBarProps {
  lang: Lang;
  /** The primary button's label, and its label while working. */
  label: string;
  working: string;
  busy: boolean;
  disabled: boolean;
  onRun: () => void;
  progress?: JobProgress | null;
  /** With a result, a "Descargar" button follows the primary one. */
  result?: ResultRecord | null;
  onDownload?: () => void;
  id?: string;
}

/** The primary button, the progress bar beside the working text, and the download button once there is a result. */
export function ActionBar({ lang, label, working, busy, disabled, onRun, progress = null, result, onDownload, id }: ActionBarProps) {
  const t = pickTexts(lang, texts);
  const fraction = progressFraction(progress);
  const detail = progressText(progress, lang);
  return (
    <div class="action-bar">
      <button type="button" id={id} class="zelto-btn zelto-btn-primary btn btn-primary" disabled={disabled || busy} onClick={onRun}>
        {busy ? working : label}
      </button>
      {busy && (
        <div class="pdf-progress" role="status">
          <progress max={1} value={fraction} aria-label={working} />
          {detail && <span class="pdf-progress-text">{detail}</span>}
        </div>
      )}
      {result && onDownload && (
        <button type="button" class="zelto-btn btn btn-secondary pdf-download" onClick={onDownload}>
          {t.download}
        </button>
      )}
    </div>
  );
}

/** The result panel: output name, size and another download button. */
export function ResultPanel({ result, lang, onDownload }: { result: ResultRecord | null; lang: Lang; onDownload: () => void }) {
  if (!result) return null;
  const t = pickTexts(lang, texts);
  return (
    <div class="result-panel zelto-panel">
      <div class="rp-title zelto-panel-title">{t.result}</div>
      <div class="rp-row">
        <span class="rp-name">{result.name}</span>
        <span class="rp-size">{formatSize(result.size)}</span>
        <button type="button" class="zelto-btn btn btn-secondary rp-download" onClick={onDownload}>
          {t.download}
        </button>
      </div>
    </div>
  );
}

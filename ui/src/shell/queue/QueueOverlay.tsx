import type { ComponentChildren } from 'preact';
import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import { FileIcon, FolderIcon, PlayIcon, SearchIcon, TrashIcon } from '../../kit/icons';
import { pickTexts, type Lang } from '../../kit/texts';
import { useModalDialog } from '../../kit/useModalDialog';
import { useStyles } from '../../kit/useStyles';
import { openSavedFile, showSavedInFolder } from '../delivery';
import { getQueue, useQueueSnapshot } from './index';
import css from './queue.css?inline';
import { queueTexts } from './texts';
import { formatHistorySize, type HistoryRecord, type QueueItem } from './workQueue';

type Texts = (typeof queueTexts)['es'];

const AUTO_CLOSE_MS = 5000;
// One automatic-close timer per page, whichever root opened the dialog.
let autoCloseTimer: ReturnType<typeof setTimeout> | undefined;
function cancelAutoClose(): void {
  clearTimeout(autoCloseTimer);
  autoCloseTimer = undefined;
}

const ArrowIcon = () => (
  <svg viewBox="0 0 24 24" width="24" height="24" aria-hidden="true">
    <path d="M12 4v11m0 0-4.5-4.5M12 15l4.5-4.5M5 19h14" fill="none" stroke="currentColor" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round" />
  </svg>
);

interface Props {
  lang: Lang;
  /** Clicking a saved history row opens the file-action dialog (setting "Menú al Clicar Historial"). */
  historyClick: boolean;
  /** Static-page islands: open the dialog by itself whenever the queue grows, closing it again after 5 s. */
  autoOpen?: boolean;
  /** False hides the floating button (the dialog stays available). */
  showButton?: boolean;
}

/** The floating queue button, the queue dialog and the file-action dialog. */
export function QueueOverlay({ lang, historyClick, autoOpen = false, showButton = true }: Props) {
  const ref = useRef<HTMLDivElement>(null);
  useStyles(css, ref);
  const t = pickTexts(lang, queueTexts);
  const queue = getQueue();
  const snap = useQueueSnapshot(queue);
  const [open, setOpen] = useState(false);
  const [action, setAction] = useState<HistoryRecord | null>(null);

  const count = snap.items.length + snap.completed.length;
  const lastCount = useRef(count);
  useEffect(() => {
    const grew = count > lastCount.current;
    lastCount.current = count;
    if (!autoOpen || !grew) return;
    setOpen(true);
    cancelAutoClose();
    autoCloseTimer = setTimeout(() => setOpen(false), AUTO_CLOSE_MS);
  }, [count, autoOpen]);
  useEffect(() => cancelAutoClose, []);

  const toggle = useCallback((next: boolean) => {
    cancelAutoClose();
    setOpen(next);
  }, []);
  const close = useCallback(() => toggle(false), [toggle]);

  const pending = snap.items.length;
  const busy = pending > 0 || snap.active;
  return (
    <div ref={ref} class="zelto-q-root">
      {showButton && (
        <button
          type="button"
          class={`zelto-q-button ${snap.active ? 'running' : pending ? 'waiting' : 'idle'}`}
          style={{ opacity: busy ? 1 : 0.55 }}
          title={pending ? `${pending}${t.queued}` : t.empty}
          aria-label={pending ? `${pending}${t.queued}` : t.empty}
          onClick={() => toggle(true)}
        >
          {snap.active && (
            <span class="zelto-q-fill" style={{ height: `${snap.progress * 100}%` }}>
              <span class="zelto-q-wave" />
            </span>
          )}
          <span class="zelto-q-icon">
            <ArrowIcon />
          </span>
          {pending > 0 && <span class="zelto-q-badge">{pending}</span>}
        </button>
      )}
      {open && (
        <QueueDialog t={t} onClose={close} escapable={!action}>
          <div class="zelto-q-body">
            <div class="zelto-q-section-head">
              <h4>{t.activeSection}</h4>
              {pending > 0 && !snap.active && (
                <button type="button" class="zelto-btn zelto-btn-small zelto-btn-primary zelto-q-run-all" onClick={() => queue.startProcessing()}>
                  {t.runAll}
                </button>
              )}
            </div>
            {pending === 0 ? <p class="zelto-q-empty">{t.noActive}</p> : snap.items.map((item) => <PendingRow key={item.id} item={item} t={t} />)}
            <div class="zelto-q-section-head">
              <h4>{t.doneSection}</h4>
            </div>
            {snap.completed.length === 0 ? (
              <p class="zelto-q-empty">{t.noDone}</p>
            ) : (
              snap.completed.map((record) => (
                <DoneRow key={record.id} record={record} t={t} lang={lang} onAction={historyClick ? setAction : undefined} />
              ))
            )}
          </div>
          {snap.completed.length > 0 && (
            <div class="zelto-q-foot">
              <button type="button" class="zelto-btn zelto-btn-small zelto-btn-ghost zelto-q-clear" onClick={() => queue.clearCompleted()}>
                {t.clearHistory}
              </button>
            </div>
          )}
        </QueueDialog>
      )}
      {action?.savedPath && <FileActionDialog record={action} t={t} lang={lang} onClose={() => setAction(null)} />}
    </div>
  );
}

/**
 * The queue dialog is an ordinary layer rather than a modal: it also opens by itself on static pages, and must
 * neither take the focus nor make the page inert while the user works in a tool.
 */
function QueueDialog({ t, onClose, escapable, children }: { t: Texts; onClose: () => void; escapable: boolean; children: ComponentChildren }) {
  useEffect(() => {
    if (!escapable) return; // the file-action dialog above it takes Escape for itself
    const onKey = (e: KeyboardEvent) => e.key === 'Escape' && onClose();
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [onClose, escapable]);
  return (
    <div class="zelto-q-overlay open" onClick={(e) => e.target === e.currentTarget && onClose()}>
      {/* Real pointer movement over the dialog keeps it open; the window-wide layer appearing under a resting
          pointer does not. */}
      <div class="zelto-q-dialog" role="dialog" aria-labelledby="zelto-q-title" onPointerMove={cancelAutoClose}>
        <div class="zelto-q-head">
          <h3 id="zelto-q-title">{t.title}</h3>
          <button type="button" class="zelto-q-close" aria-label={t.close} title={t.close} onClick={onClose}>
            ×
          </button>
        </div>
        {children}
      </div>
    </div>
  );
}

function PendingRow({ item, t }: { item: QueueItem; t: Texts }) {
  const queue = getQueue();
  const running = item.status === 'converting';
  return (
    <div class={`zelto-q-item ${running ? 'running' : ''}`} data-id={item.id}>
      <div class="zelto-q-text">
        <div class="zelto-q-name">{item.name}</div>
        <div class="zelto-q-meta">
          {item.type.toUpperCase()} • <span class={running ? 'zelto-q-converting' : ''}>{running ? t.converting : t.pending}</span>
        </div>
        {running && (
          <div
            class={`zelto-q-bar ${item.indeterminate ? 'indeterminate' : ''}`}
            role="progressbar"
            aria-label={`${t.converting} ${item.name}`}
            aria-valuemin={0}
            aria-valuemax={100}
            aria-valuenow={item.indeterminate ? undefined : item.progress}
          >
            <span style={item.indeterminate ? undefined : { width: `${item.progress}%` }} />
          </div>
        )}
      </div>
      {running && (
        <div class="zelto-q-actions">
          <button type="button" class="zelto-q-icon-btn zelto-q-cancel" title={t.cancel} aria-label={t.cancel} onClick={() => queue.cancelItem(item.id)}>
            ×
          </button>
        </div>
      )}
      {!running && (
        <div class="zelto-q-actions">
          <button type="button" class="zelto-q-icon-btn zelto-q-play" title={t.runOne} aria-label={t.runOne} onClick={() => queue.processSingleItem(item.id)}>
            <PlayIcon />
          </button>
          <button type="button" class="zelto-q-icon-btn zelto-q-remove" title={t.remove} aria-label={t.remove} onClick={() => queue.removeItem(item.id)}>
            <TrashIcon />
          </button>
        </div>
      )}
    </div>
  );
}

function DoneRow({ record, t, lang, onAction }: { record: HistoryRecord; t: Texts; lang: Lang; onAction?: (r: HistoryRecord) => void }) {
  const queue = getQueue();
  const ok = record.status === 'completed';
  const saved = ok && !!record.savedPath;
  const clickable = saved && !!onAction;
  const stop = (fn: () => void) => (e: Event) => {
    e.stopPropagation();
    fn();
  };
  return (
    <div
      class={`zelto-q-done ${ok ? 'ok' : 'failed'} ${clickable ? 'clickable' : ''}`}
      data-id={record.id}
      onClick={clickable ? () => onAction!(record) : undefined}
    >
      <span class="zelto-q-status" aria-hidden="true">{ok ? '✓' : '✕'}</span>
      <div class="zelto-q-text">
        <div class="zelto-q-name" title={record.savedPath}>{record.name}</div>
        <div class="zelto-q-meta">
          {record.type.toUpperCase()}
          {record.size > 0 && ` • ${formatHistorySize(record.size)}`}
          {!ok && <span class="zelto-q-error"> {t.error}</span>}
        </div>
      </div>
      <div class="zelto-q-actions">
        {saved && (
          <>
            <button type="button" class="zelto-btn zelto-btn-small zelto-q-open" title={t.openFile} onClick={stop(() => openSavedFile(record.savedPath!, lang))}>
              {t.open}
            </button>
            <button type="button" class="zelto-q-icon-btn zelto-q-reveal" title={t.showInFolder} aria-label={t.showInFolder} onClick={stop(() => showSavedInFolder(record.savedPath!, lang))}>
              <FolderIcon />
            </button>
          </>
        )}
        <button type="button" class="zelto-q-icon-btn zelto-q-forget" title={t.remove} aria-label={t.remove} onClick={stop(() => queue.removeCompletedItem(record.id))}>
          ×
        </button>
      </div>
    </div>
  );
}

function FileActionDialog({ record, t, lang, onClose }: { record: HistoryRecord; t: Texts; lang: Lang; onClose: () => void }) {
  const ref = useRef<HTMLDialogElement>(null);
  useModalDialog(ref, onClose);
  const then = (fn: () => void) => () => {
    onClose();
    fn();
  };
  return (
    <dialog ref={ref} class="zelto-q-overlay zelto-q-action-overlay" aria-labelledby="zelto-q-action-title" onClick={(e) => e.target === e.currentTarget && onClose()}>
      <div class="zelto-q-dialog zelto-q-action">
        <h3 id="zelto-q-action-title">{t.fileAction}</h3>
        <p class="zelto-q-name">{record.name}</p>
        <button type="button" class="zelto-btn zelto-q-action-open" onClick={then(() => openSavedFile(record.savedPath!, lang))}>
          <FileIcon /> {t.openFile}
        </button>
        <button type="button" class="zelto-btn zelto-q-action-reveal" onClick={then(() => showSavedInFolder(record.savedPath!, lang))}>
          <SearchIcon /> {t.showInFolder}
        </button>
        <button type="button" class="zelto-btn zelto-btn-ghost zelto-q-action-cancel" onClick={onClose}>
          {t.cancel}
        </button>
      </div>
    </dialog>
  );
}

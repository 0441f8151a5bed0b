import { useRef, useState } from 'preact/hooks';
import { DropArea } from '../../kit/DropArea';
import { CopyIcon } from '../../kit/icons';
import { pickTexts } from '../../kit/texts';
import { useClipboard } from '../../kit/useClipboard';
import { useStyles } from '../../kit/useStyles';
import type { ToolProps } from '../../shell/toolModules';
import { digestInWorker } from './digestInWorker';
import { ALGORITHMS, canHashText, type Digests } from './logic';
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
  const [digests, setDigests] = useState<Digests | null>(null);
  const [error, setError] = useState('');
  // Only the latest request may show its result: a slow file must not overwrite a newer choice.
  const request = useRef(0);

  const run = async (read: () => Promise<ArrayBuffer>, errorPrefix: string) => {
    const id = ++request.current;
    setDigests(null);
    setError('');
    try {
      const result = await digestInWorker(await read());
      if (id === request.current) setDigests(result);
    } catch (failure) {
      if (id === request.current) setError(errorPrefix + describe(failure));
    }
  };

  const switchMode = (next: Mode) => {
    request.current++;
    setMode(next);
    setDigests(null);
    setError('');
    setFileName('');
  };

  const hashText = () => run(async () => new TextEncoder().encode(text).slice().buffer, t.textError);

  const hashFile = ([file]: File[]) => {
    if (!file) return;
    setFileName(file.name);
    void run(() => file.arrayBuffer(), t.fileError);
  };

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
          <DropArea onFiles={hashFile} className="zelto-hash-drop">
            <strong class="zelto-hash-drop-title">{fileName || t.dropTitle}</strong>
            <span class="zelto-hash-drop-subtitle">{t.dropSubtitle}</span>
          </DropArea>
        )}
        {error && <p class="zelto-error zelto-hash-error">⚠ {error}</p>}
      </div>

      {digests && (
        <div class="zelto-panel zelto-hash-results">
          {ALGORITHMS.map((algorithm) => (
            <div class="zelto-hash-row" key={algorithm} data-algorithm={algorithm}>
              <span class="zelto-hash-label">{algorithm}</span>
              <code class="zelto-mono zelto-hash-digest">{digests[algorithm]}</code>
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

import { useEffect, useRef, useState } from 'preact/hooks';
import { CustomSelect } from '../../kit/CustomSelect';
import { Chips } from '../../kit/Chips';
import { pickTexts } from '../../kit/texts';
import { ToolHeader } from '../../kit/ToolHeader';
import { useClipboard } from '../../kit/useClipboard';
import { useStyles } from '../../kit/useStyles';
import { onGlobalFileDropped, routeForFileName, takePendingFile } from '../../shell/intake';
import type { ToolProps } from '../../kit/toolProps';
import css from './CodeFormatter.css?inline';
import { CodeError, LANGUAGES, languageForFileName, OPERATIONS, processCode, type Language, type Operation } from './logic';
import { texts } from './texts';

const OWN_ROUTE = '/conversor/codigo';

const INDENTS = [2, 4];

export default function CodeFormatter({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const root = useRef<HTMLDivElement>(null);
  useStyles(css, root);
  const { copy, isCopied } = useClipboard();
  const [language, setLanguage] = useState<Language>('json');
  const [operation, setOperation] = useState<Operation>('beautify');
  const [indent, setIndent] = useState('2');
  const [input, setInput] = useState('');
  const [output, setOutput] = useState('');
  const [error, setError] = useState('');
  const run = useRef(0);
  // Each file read gets a number, so a slow read finishing after a newer one never replaces it.
  const loads = useRef(0);

  // A source file dropped on the window: its text becomes the input, its extension chooses the language.
  const loadFile = async (file: File) => {
    const id = ++loads.current;
    try {
      const text = await file.text();
      if (id !== loads.current) return;
      run.current++;
      setInput(text);
      setOutput('');
      setError('');
      const fileLanguage = languageForFileName(file.name);
      if (fileLanguage) setLanguage(fileLanguage);
    } catch (failure) {
      console.warn('Reading the dropped file failed', failure);
      if (id === loads.current) setError(t.readFailed(file.name));
    }
  };

  // A file dropped before this view opened (parked for it), or while it is open.
  useEffect(() => {
    let live = true;
    takePendingFile().then((pending) => {
      if (live && pending && languageForFileName(pending.name)) void loadFile(pending);
    });
    const stop = onGlobalFileDropped((dropped) => {
      if (routeForFileName(dropped.name) === OWN_ROUTE) void loadFile(dropped);
    });
    return () => {
      live = false;
      stop();
    };
  }, []);

  const process = async () => {
    const id = ++run.current;
    setError('');
    try {
      const result = await processCode(language, operation, input, Number(indent));
      if (id === run.current) setOutput(result);
    } catch (failure) {
      if (id !== run.current) return;
      setOutput('');
      setError(failure instanceof CodeError ? t.errors[failure.code] : failure instanceof Error ? failure.message : String(failure));
    }
  };

  return (
    <div ref={root} class="zelto-tool zelto-code">
      <ToolHeader title={t.title} subtitle={t.subtitle} />
      <div class="zelto-panel zelto-code-controls">
        <Chips label={t.language} options={LANGUAGES} value={language} onChange={setLanguage} data="language" />
        <Chips label={t.operation} options={OPERATIONS} value={operation} onChange={setOperation} data="operation" text={(o) => t.operations[o]} />
        {language === 'json' && operation === 'beautify' && (
          <div class="zelto-row">
            <span class="zelto-label">{t.indentation}</span>
            <CustomSelect id="zelto-code-indent" ariaLabel={t.indentation} value={indent} options={INDENTS.map((n) => ({ value: String(n), label: t.spaces(n) }))} onChange={setIndent} />
          </div>
        )}
      </div>
      <div class="zelto-grid-2">
        <div class="zelto-panel zelto-field">
          <label for="zelto-code-input">{t.input}</label>
          <textarea id="zelto-code-input" class="zelto-textarea zelto-code-area" spellcheck={false} placeholder={t.inputPlaceholder} value={input} onInput={(e) => setInput(e.currentTarget.value)} />
        </div>
        <div class="zelto-panel zelto-field">
          <label for="zelto-code-output">{t.output}</label>
          <textarea id="zelto-code-output" class="zelto-textarea zelto-code-area" readOnly spellcheck={false} placeholder={t.outputPlaceholder} value={output} />
        </div>
      </div>
      {error && <p class="zelto-error zelto-chip zelto-code-error" id="zelto-code-error" role="alert">⚠ {error}</p>}
      <div class="zelto-row">
        <button type="button" id="zelto-code-process" class="zelto-btn zelto-btn-primary" disabled={!input.trim()} onClick={process}>{t.process}</button>
        {output && (
          <button type="button" id="zelto-code-copy" class="zelto-btn" onClick={() => copy(output)}>{isCopied() ? '✓' : t.copy}</button>
        )}
      </div>
    </div>
  );
}

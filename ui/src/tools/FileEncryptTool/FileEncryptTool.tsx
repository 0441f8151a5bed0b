import { useRef, useState } from 'preact/hooks';
import { Chips } from '../../kit/Chips';
import { DropArea } from '../../kit/DropArea';
import { formatSize } from '../../kit/formatSize';
import { PasswordField } from '../../kit/PasswordField';
import { pickTexts } from '../../kit/texts';
import { useStyles } from '../../kit/useStyles';
import { deliverOutput } from '../../shell/delivery';
import type { ToolProps } from '../../kit/toolProps';
import { untilAborted, useJob } from '../../shell/useJob';
import { EncryptError, decryptBytes, encryptBytes, outputName, type Mode } from './logic';
import { texts } from './texts';
import css from './FileEncryptTool.css?inline';
import { ToolHeader } from '../../kit/ToolHeader';

interface Result {
  bytes: Uint8Array<ArrayBuffer>;
  name: string;
  size: number;
}

const MODES: readonly Mode[] = ['encrypt', 'decrypt'];

export default function FileEncryptTool({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const root = useRef<HTMLDivElement>(null);
  useStyles(css, root);
  const [mode, setMode] = useState<Mode>('encrypt');
  const [file, setFile] = useState<File | null>(null);
  const [password, setPassword] = useState('');
  const job = useJob<Result>([file, mode, password]);
  const { busy, result, error } = job;

  const messageFor = (failure: unknown) => {
    if (failure instanceof EncryptError) return t[failure.code];
    return (failure instanceof Error && failure.message) || t.failed;
  };

  const choose = ([first]: File[]) => {
    if (first) setFile(first);
  };

  // Web Crypto cannot be stopped: a cancelled run ends at once for the view and its result is never shown.
  const work = async (signal: AbortSignal): Promise<Result> => {
    const input = new Uint8Array(await file!.arrayBuffer());
    signal.throwIfAborted();
    const bytes = mode === 'encrypt' ? await encryptBytes(input, password) : await decryptBytes(input, password);
    return { bytes, name: outputName(file!.name, mode), size: bytes.length };
  };

  const process = async () => {
    if (!file || !password) return;
    const outcome = await job.run(({ signal }) => untilAborted(work(signal), signal), messageFor);
    if (outcome.status === 'failed') console.error(outcome.error);
  };

  const download = () => {
    if (result) void deliverOutput(new Blob([result.bytes], { type: 'application/octet-stream' }), result.name);
  };

  return (
    <div class="zelto-tool zelto-encrypt" ref={root}>
      <ToolHeader title={t.title} subtitle={t.subtitle} />

      <Chips label={t.mode} layout="bare" class="zelto-encrypt-modes" options={MODES} value={mode} onChange={setMode} idPrefix="encrypt-mode" disabled={busy} text={(m) => t[m]} />

      <div class="zelto-panel">
        <DropArea onFiles={choose} disabled={busy} className="zelto-encrypt-drop">
          {t.drop}
        </DropArea>

        {file && (
          <>
            <div class="zelto-encrypt-file">
              <span class="zelto-encrypt-file-name">{file.name}</span>
              <span class="zelto-muted zelto-encrypt-file-size">{formatSize(file.size)}</span>
            </div>
            <PasswordField
              id="encrypt-password"
              label={t.password}
              placeholder={t.passwordPlaceholder}
              showLabel={t.showPassword}
              hideLabel={t.hidePassword}
              value={password}
              onChange={setPassword}
            />
          </>
        )}

        {error && <p class="zelto-error zelto-encrypt-error">⚠ {error}</p>}

        <div class="zelto-row">
          <button type="button" id="encrypt-run" class="zelto-btn zelto-btn-primary" disabled={!file || !password || busy} onClick={process}>
            {busy ? t.processing : mode === 'encrypt' ? t.encryptFile : t.decryptFile}
          </button>
          {busy && (
            <button type="button" id="encrypt-cancel" class="zelto-btn zelto-btn-ghost" onClick={job.cancel}>
              {t.cancel}
            </button>
          )}
          {result && (
            <button type="button" id="encrypt-download" class="zelto-btn" onClick={download}>
              {t.download}
            </button>
          )}
        </div>
        {result && (
          <p class="zelto-muted zelto-encrypt-result">
            {result.name} · {formatSize(result.size)}
          </p>
        )}
      </div>
    </div>
  );
}

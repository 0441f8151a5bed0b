import { useState } from 'preact/hooks';
import { isAbort } from '../../engines/pdf';
import { pickTexts } from '../../kit/texts';
import type { ToolProps } from '../../kit/toolProps';
import { ActionBar, ErrorBox, FileRow, PdfDropzone, PdfTool, failureReason, nameByReplacing, runPdfJob, usePdfIntake } from '../../pdf';
import { unlockFailure } from '../../engines/pdf/jobs/rules/security';
import { NOT_ENCRYPTED } from '../../engines/pdf/jobs/security';
import { texts } from './texts';

export default function PdfUnlock({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  // Nothing is parsed on choice: the file is read only with its password.
  const intake = usePdfIntake({ lang, loadError: '', inspect: false });
  const [password, setPassword] = useState('');
  const { file } = intake;

  const unlock = () => {
    if (!file || !password) return;
    void intake.run({
      errorPrefix: '',
      name: nameByReplacing(file.name, 'unlocked'),
      job: (options) =>
        runPdfJob('unlock', { source: file, password }, options).catch((cause) => {
          if (isAbort(cause)) throw cause;
          const message = cause instanceof Error ? cause.message : String(cause);
          if (message === NOT_ENCRYPTED) throw new Error(t.notEncrypted);
          if (unlockFailure(message) === 'password') throw new Error(t.wrongPassword);
          // The engine's words go along for the details line when no reason could be given.
          throw new Error(t.openError + failureReason(cause, lang), { cause });
        }),
    });
  };

  return (
    <PdfTool id="pdf-unlock" title={t.title} subtitle={t.subtitle}>
      <PdfDropzone title={t.drop} onFiles={([first]) => first && intake.addFile(first)} />
      {file && <FileRow file={file} lang={lang} />}
      {file && (
        <div class="options-panel">
          <div class="zelto-field">
            <label for="unlock-password">{t.password}</label>
            <input
              id="unlock-password"
              class="zelto-input"
              type="password"
              autocomplete="off"
              placeholder={t.placeholder}
              value={password}
              onInput={(e) => setPassword(e.currentTarget.value)}
              onKeyDown={(e) => e.key === 'Enter' && unlock()}
            />
          </div>
          <ErrorBox error={intake.error} lang={lang} />
        </div>
      )}
      {!file && <ErrorBox error={intake.error} lang={lang} />}
      <ActionBar
        id="unlock-run"
        lang={lang}
        label={t.run}
        working={t.working}
        busy={intake.busy}
        disabled={!file || !password}
        onRun={unlock}
        progress={intake.progress}
        result={intake.result}
        onDownload={intake.download}
      />
      {intake.result && <p class="zelto-success pdf-done" role="status">{t.done}</p>}
    </PdfTool>
  );
}

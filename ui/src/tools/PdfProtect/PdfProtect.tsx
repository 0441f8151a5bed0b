import { useState } from 'preact/hooks';
import { isAbort } from '../../engines/pdf';
import { ALREADY_ENCRYPTED } from '../../engines/pdf/jobs/security';
import { pickTexts } from '../../kit/texts';
import type { ToolProps } from '../../kit/toolProps';
import { ActionBar, ErrorBox, FileRow, PdfDropzone, PdfTool, failureReason, nameByReplacing, runPdfJob, usePdfIntake } from '../../pdf';
import { checkPasswords, permissionsFor, randomOwnerSecret, type PermissionChoice } from './logic';
import { texts } from './texts';

const CHOICES: (keyof PermissionChoice)[] = ['print', 'copy', 'modify'];

export default function PdfProtect({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const intake = usePdfIntake({ lang, loadError: '', inspect: false });
  const [password, setPassword] = useState('');
  const [repeat, setRepeat] = useState('');
  const [owner, setOwner] = useState('');
  const [allowed, setAllowed] = useState<PermissionChoice>({ print: true, copy: true, modify: true });
  const { file } = intake;
  const check = checkPasswords(password, repeat);

  const protect = () => {
    if (!file || check !== 'ok') return;
    const input = {
      source: file,
      userPassword: password,
      ownerPassword: owner || randomOwnerSecret(),
      permissions: permissionsFor(allowed),
    };
    void intake.run({
      errorPrefix: '',
      name: nameByReplacing(file.name, 'protected'),
      // An encrypted input gets its own sentence, without the tool's failure prefix.
      job: (options) =>
        runPdfJob('protect', input, options).catch((cause) => {
          if (isAbort(cause)) throw cause;
          const refused = cause instanceof Error && cause.message === ALREADY_ENCRYPTED;
          // The engine's words go along (for the details line) only with the general failure.
          throw refused ? new Error(t.alreadyProtected) : new Error(t.runError + failureReason(cause, lang), { cause });
        }),
    });
  };

  return (
    <PdfTool id="pdf-protect" title={t.title} subtitle={t.subtitle}>
      <PdfDropzone title={t.drop} onFiles={([first]) => first && intake.addFile(first)} />
      {file && <FileRow file={file} lang={lang} />}
      {file && (
        <div class="options-panel">
          <div class="zelto-field">
            <label for="protect-password">{t.password}</label>
            <input id="protect-password" class="zelto-input" type="password" autocomplete="new-password" value={password} onInput={(e) => setPassword(e.currentTarget.value)} />
          </div>
          <div class="zelto-field">
            <label for="protect-repeat">{t.repeat}</label>
            <input id="protect-repeat" class="zelto-input" type="password" autocomplete="new-password" value={repeat} onInput={(e) => setRepeat(e.currentTarget.value)} />
          </div>
          {check === 'mismatch' && repeat && <div class="zelto-hint protect-mismatch">{t.mismatch}</div>}
          <div class="zelto-field">
            <label for="protect-owner">{t.owner}</label>
            <input id="protect-owner" class="zelto-input" type="password" autocomplete="new-password" value={owner} onInput={(e) => setOwner(e.currentTarget.value)} />
          </div>
          <div class="zelto-label">{t.permissions}</div>
          {CHOICES.map((key) => (
            <label class="zelto-check" key={key}>
              <input
                type="checkbox"
                id={`protect-${key}`}
                checked={allowed[key]}
                onChange={(e) => {
                  const on = e.currentTarget.checked;
                  setAllowed((current) => ({ ...current, [key]: on }));
                }}
              />
              {' '}
              {t[key]}
            </label>
          ))}
        </div>
      )}
      <ErrorBox error={intake.error} lang={lang} />
      <ActionBar
        id="protect-run"
        lang={lang}
        label={t.run}
        working={t.working}
        busy={intake.busy}
        disabled={!file || check !== 'ok'}
        onRun={protect}
        progress={intake.progress}
        result={intake.result}
        onDownload={intake.download}
      />
      {intake.result && <p class="zelto-success pdf-done" role="status">{t.done}</p>}
    </PdfTool>
  );
}

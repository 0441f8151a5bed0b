import { useEffect, useRef, useState } from 'preact/hooks';
import { isAbort, runPdfJob } from '../../engines/pdf';
import { pickTexts } from '../../kit/texts';
import type { ToolProps } from '../../kit/toolProps';
import { ActionBar, ErrorBox, FileRow, PdfDropzone, PdfTool, nameByReplacing, usePdfIntake } from '../../pdf';
import type { MetadataFields } from '../../engines/pdf/jobs/rules/stamp';
import { EMPTY_FIELDS } from './logic';
import { texts } from './texts';

const FIELD_ORDER: (keyof MetadataFields)[] = ['title', 'author', 'subject', 'keywords'];

/** This tool shows the library's description alone; a failure without one gets the tool's own text. */
const described = (cause: unknown, fallback: string) => (cause instanceof Error && cause.message ? cause : new Error(fallback));

export default function PdfMetadata({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const intake = usePdfIntake({ lang, loadError: '', inspect: false });
  const [fields, setFields] = useState<MetadataFields>(EMPTY_FIELDS);
  // The file whose values fill the fields; until it is the chosen one, the fields wait for them.
  const [filled, setFilled] = useState<File | null>(null);
  const choice = useRef(0);
  const file = intake.file;
  const reading = !!file && filled !== file;

  // Every chosen file (picked, dropped or handed over) is read once to fill the fields.
  useEffect(() => {
    if (!file) return;
    const ticket = ++choice.current;
    setFields(EMPTY_FIELDS);
    runPdfJob('readMetadata', { source: file }, { signal: intake.signal() }).then(
      (found) => {
        if (ticket !== choice.current) return;
        setFields(found);
        setFilled(file);
      },
      (cause) => {
        if (ticket !== choice.current || isAbort(cause)) return;
        console.error(cause);
        intake.reset();
        intake.fail('', described(cause, t.loadError), file);
      },
    );
  }, [file]);

  const save = () => {
    if (!file) return;
    void intake.run({
      errorPrefix: '',
      name: nameByReplacing(file.name, 'meta'),
      job: (options) =>
        runPdfJob('metadata', { source: file, ...fields }, options).catch((cause) => {
          throw isAbort(cause) ? cause : described(cause, t.saveError);
        }),
    });
  };

  return (
    <PdfTool id="pdf-metadata" title={t.title} subtitle={t.subtitle}>
      <PdfDropzone title={t.drop} onFiles={([chosen]) => chosen && intake.addFile(chosen)} />
      <ErrorBox error={intake.error} lang={lang} bare />
      {file && <FileRow file={file} lang={lang} />}
      {file && (
        <div class="options-panel">
          {FIELD_ORDER.map((key) => (
            <div class="zelto-field" key={key}>
              <label for={`md-${key}`}>{t.fields[key]}</label>
              <input
                id={`md-${key}`}
                class="zelto-input"
                type="text"
                // The file's own values are on their way: typing now would be overwritten.
                disabled={reading}
                value={fields[key]}
                onInput={(e) => {
                  const value = e.currentTarget.value;
                  setFields((current) => ({ ...current, [key]: value }));
                }}
              />
            </div>
          ))}
        </div>
      )}
      <ActionBar
        id="md-run"
        lang={lang}
        label={t.run}
        working={t.working}
        busy={intake.busy}
        disabled={!file || reading}
        onRun={save}
        progress={intake.progress}
        result={intake.result}
        onDownload={intake.download}
      />
    </PdfTool>
  );
}

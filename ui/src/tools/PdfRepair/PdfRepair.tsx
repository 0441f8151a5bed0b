import { isAbort } from '../../engines/pdf';
import { REPAIR_ENCRYPTED_STREAMS, REPAIR_NO_CATALOG } from '../../engines/pdf/jobs/repair';
import { pickTexts } from '../../kit/texts';
import type { ToolProps } from '../../kit/toolProps';
import { ActionBar, ErrorBox, FileRow, PdfDropzone, PdfTool, nameByReplacing, runPdfJob, usePdfIntake } from '../../pdf';
import { texts } from './texts';

export default function PdfRepair({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  // Choosing only records the file: a damaged one is read when repairing.
  const intake = usePdfIntake({ lang, loadError: '', inspect: false });
  const { file } = intake;

  const repair = () => {
    if (!file) return;
    void intake.run({
      errorPrefix: t.runError,
      name: nameByReplacing(file.name, 'repaired'),
      job: (options) =>
        runPdfJob('repair', { source: file }, options).catch((cause) => {
          const message = cause instanceof Error ? cause.message : '';
          if (!isAbort(cause) && message === REPAIR_ENCRYPTED_STREAMS) throw new Error(t.encryptedStreams);
          if (!isAbort(cause) && message === REPAIR_NO_CATALOG) throw new Error(t.noCatalog);
          throw cause;
        }),
    });
  };

  return (
    <PdfTool id="pdf-repair" title={t.title} subtitle={t.subtitle}>
      <PdfDropzone title={t.drop} onFiles={([first]) => first && intake.addFile(first)} />
      {file && <FileRow file={file} lang={lang} />}
      <ErrorBox error={intake.error} lang={lang} />
      <ActionBar
        id="repair-run"
        lang={lang}
        label={t.run}
        working={t.working}
        busy={intake.busy}
        disabled={!file}
        onRun={repair}
        progress={intake.progress}
        result={intake.result}
        onDownload={intake.download}
      />
    </PdfTool>
  );
}

import { pickTexts } from '../../kit/texts';
import type { ToolProps } from '../../kit/toolProps';
import { ActionBar, ErrorBox, FileRow, PdfDropzone, PdfTool, nameByStripping, runPdfJob, usePdfIntake } from '../../pdf';
import { describeBlockers } from './logic';
import { texts } from './texts';

export default function PdfArchive({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  // Choosing only records the file; it is read when converting.
  const intake = usePdfIntake({ lang, loadError: '', inspect: false });
  const { file } = intake;

  const archive = () => {
    if (!file || intake.busy) return;
    // A refusal or failure leaves no earlier result behind.
    intake.clear();
    void intake.run({
      errorPrefix: '',
      name: nameByStripping(file.name, 'archive'),
      job: async (options) => {
        const out = await runPdfJob('archive', { source: file, fileName: file.name }, options);
        if (out.bytes) return { bytes: out.bytes };
        throw new Error(t.refused + describeBlockers(out.blockers, t.blockers));
      },
    });
  };

  return (
    <PdfTool id="pdf-archive" title={t.title} subtitle={t.subtitle}>
      <PdfDropzone title={t.drop} onFiles={([first]) => first && intake.addFile(first)} />
      {file && <FileRow file={file} lang={lang} />}
      <ErrorBox error={intake.error} lang={lang} />
      <ActionBar
        id="archive-run"
        lang={lang}
        label={t.run}
        working={t.working}
        busy={intake.busy}
        disabled={!file}
        onRun={archive}
        progress={intake.progress}
        result={intake.result}
        onDownload={intake.download}
      />
      {intake.result && (
        <div class="result-panel zelto-panel archive-result">
          <div class="rp-row">
            <span class="rp-name">{intake.result.name}</span>
            <span class="archive-level">{t.level}</span>
          </div>
        </div>
      )}
    </PdfTool>
  );
}

import { useState } from 'preact/hooks';
import { isAbort } from '../../engines/pdf';
import type { CompressOutput } from '../../engines/pdf/jobs/compress';
import { formatSize } from '../../kit/formatSize';
import { pickTexts } from '../../kit/texts';
import type { ToolProps } from '../../kit/toolProps';
import { ActionBar, ErrorBox, FileRow, PdfDropzone, PdfTool, nameByReplacing, runPdfJob, usePdfIntake } from '../../pdf';
import type { Level } from '../../engines/pdf/jobs/rules/compress';
import { savingPercent } from './logic';
import { texts } from './texts';

const ORDER: Level[] = ['high', 'medium', 'low'];

interface Outcome {
  origSize: number;
  newSize: number;
  kept: boolean;
  recompressed: number;
  images: number;
}

export default function PdfCompress({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const [level, setLevel] = useState<Level>('medium');
  const [outcome, setOutcome] = useState<Outcome | null>(null);
  const intake = usePdfIntake({ lang, loadError: '', inspect: false, onLoaded: () => setOutcome(null) });
  const { file } = intake;

  const compress = async () => {
    if (!file) return;
    let facts: CompressOutput | null = null;
    const record = await intake.run({
      errorPrefix: '',
      name: nameByReplacing(file.name, 'compressed'),
      record: true,
      job: async (options) => {
        try {
          facts = await runPdfJob('compress', { source: file, level }, options);
          return facts;
        } catch (cause) {
          // The library's own description, or the tool's text when it has none.
          if (isAbort(cause) || (cause instanceof Error && cause.message)) throw cause;
          throw new Error(t.error);
        }
      },
    });
    const done = facts as CompressOutput | null;
    if (record && done) setOutcome({ origSize: file.size, newSize: record.size, kept: done.kept, recompressed: done.recompressed, images: done.images });
  };

  return (
    <PdfTool id="pdf-compress" title={t.title} subtitle={t.subtitle}>
      <PdfDropzone title={t.drop} onFiles={([first]) => first && intake.addFile(first)} />
      {file && <FileRow file={file} lang={lang} />}
      <ErrorBox error={intake.error} lang={lang} bare />
      {file && (
        <div class="options-panel">
          <div class="zelto-label">{t.level}</div>
          <div class="zelto-row" role="radiogroup" aria-label={t.level}>
            {ORDER.map((value) => (
              <button key={value} type="button" role="radio" id={`compress-${value}`} aria-checked={level === value} class={`zelto-chip ${level === value ? 'active' : ''}`} onClick={() => setLevel(value)}>
                {t.levels[value]}
              </button>
            ))}
          </div>
        </div>
      )}
      <ActionBar
        id="compress-run"
        lang={lang}
        label={t.run}
        working={t.working}
        busy={intake.busy}
        disabled={!file}
        onRun={() => void compress()}
        progress={intake.progress}
        result={intake.result}
        onDownload={intake.download}
      />
      {outcome && intake.result && (
        <div class="result-panel zelto-panel compress-result">
          <div class="rp-title zelto-panel-title">{t.result}</div>
          <div class="compress-line">{`${t.original}: ${formatSize(outcome.origSize)}`}</div>
          <div class="compress-line">{`${t.compressed}: ${formatSize(outcome.newSize)}`}</div>
          <div class="compress-line compress-saved"><strong>{`${t.saved}: ${savingPercent(outcome.origSize, outcome.newSize)}%`}</strong></div>
          <div class="compress-line compress-images">{t.images(outcome.recompressed, outcome.images)}</div>
          {outcome.kept && <div class="compress-line compress-kept">{t.kept}</div>}
        </div>
      )}
    </PdfTool>
  );
}

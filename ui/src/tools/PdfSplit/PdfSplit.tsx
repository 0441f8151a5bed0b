import { useState } from 'preact/hooks';
import { pickTexts } from '../../kit/texts';
import {
  ActionBar, ErrorBox, FileRow, PdfDropzone, PdfTool, ResultPanel, nameByReplacing, parsePageList, runPdfJob, toIndexes, usePdfIntake,
} from '../../pdf';
import type { ToolProps } from '../../kit/toolProps';
import { texts } from './texts';

export default function PdfSplit({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const [range, setRange] = useState('');
  const intake = usePdfIntake({ lang, loadError: t.loadError, onLoaded: (facts) => setRange(facts ? `1-${facts.pageCount}` : '') });
  const { file, facts, error } = intake;
  const count = facts?.pageCount ?? 0;
  const pages = parsePageList(range, count);

  const split = () => {
    if (!file || !pages.length) return;
    void intake.run({
      errorPrefix: t.runError,
      name: nameByReplacing(file.name, 'split'),
      record: true,
      job: (options) => runPdfJob('copyPages', { source: file, indexes: toIndexes(pages) }, options),
    });
  };

  return (
    <PdfTool id="pdf-split" title={t.title} subtitle={t.subtitle}>
      <PdfDropzone title={t.drop} onFiles={([first]) => first && intake.addFile(first)} />
      <ErrorBox error={error} lang={lang} />
      {file && !error && <FileRow file={file} pages={count} lang={lang} />}
      {count > 0 && !error && (
        <div class="options-panel">
          <label class="zelto-label" for="pdf-split-range">{t.rangeLabel}</label>
          <input id="pdf-split-range" class="zelto-input" value={range} placeholder="1-3, 5, 7-10" onInput={(e) => setRange(e.currentTarget.value)} />
          <div class="opt-note" id="pdf-split-count">{`${t.selected}: ${pages.length}${t.pages}`}</div>
        </div>
      )}
      <ActionBar
        id="pdf-split-run"
        lang={lang}
        label={t.run}
        working={t.working}
        busy={intake.busy}
        disabled={!file || !facts || !!error || !pages.length}
        onRun={split}
        progress={intake.progress}
        result={intake.result}
        onDownload={intake.download}
      />
      <ResultPanel result={intake.result} lang={lang} onDownload={intake.download} />
    </PdfTool>
  );
}

import { useState } from 'preact/hooks';
import { runPdfJob } from '../../engines/pdf';
import { Chips } from '../../kit/Chips';
import { pickTexts } from '../../kit/texts';
import type { ToolProps } from '../../kit/toolProps';
import { ActionBar, ErrorBox, FileRow, PdfDropzone, PdfTool, nameByReplacing, usePdfIntake } from '../../pdf';
import { NUMBER_POSITIONS, type NumberPosition } from '../../engines/pdf/jobs/rules/stamp';
import { DEFAULT_POSITION, startNumber } from './logic';
import { texts } from './texts';

export default function PdfNumbers({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const intake = usePdfIntake({ lang, loadError: t.loadError });
  const [position, setPosition] = useState<NumberPosition>(DEFAULT_POSITION);
  const [start, setStart] = useState('1');
  const file = intake.file;

  const apply = () => {
    if (!file) return;
    void intake.run({
      errorPrefix: t.runError,
      name: nameByReplacing(file.name, 'numbered'),
      job: (options) => runPdfJob('pageNumbers', { source: file, position, start: startNumber(start) }, options),
    });
  };

  return (
    <PdfTool id="pdf-numbers" title={t.title} subtitle={t.subtitle}>
      <PdfDropzone title={t.drop} onFiles={([chosen]) => chosen && intake.addFile(chosen)} />
      <ErrorBox error={intake.error} lang={lang} />
      {file && <FileRow file={file} pages={intake.facts?.pageCount} lang={lang} />}
      {file && (
        <div class="options-panel">
          <Chips
            label={t.position}
            layout="stacked"
            class="pn-positions"
            options={NUMBER_POSITIONS}
            value={position}
            onChange={setPosition}
            data="position"
            text={(value) => t.positions[value]}
          />
          <div class="zelto-field">
            <label for="pn-start">{t.start}</label>
            <input id="pn-start" class="zelto-input" style={{ maxWidth: '160px' }} type="number" min={1} value={start} onInput={(e) => setStart(e.currentTarget.value)} />
          </div>
        </div>
      )}
      <ActionBar
        id="pn-run"
        lang={lang}
        label={t.run}
        working={t.working}
        busy={intake.busy}
        disabled={!intake.facts}
        onRun={apply}
        progress={intake.progress}
        result={intake.result}
        onDownload={intake.download}
      />
    </PdfTool>
  );
}

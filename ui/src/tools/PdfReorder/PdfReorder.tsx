import { useState } from 'preact/hooks';
import { pickTexts } from '../../kit/texts';
import { ActionBar, ErrorBox, FileRow, PdfDropzone, PdfTool, nameByReplacing, runPdfJob, usePdfIntake } from '../../pdf';
import { PageGrid } from '../../pdf/PageGrid';
import type { ToolProps } from '../../kit/toolProps';
import { initialOrder, swapStep } from './logic';
import { texts } from './texts';

export default function PdfReorder({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const [order, setOrder] = useState<number[]>([]);
  const intake = usePdfIntake({ lang, loadError: t.loadError, onLoaded: (facts) => setOrder(initialOrder(facts?.pageCount ?? 0)) });
  const { file, facts, error } = intake;
  const count = facts?.pageCount ?? 0;

  const save = () => {
    if (!file || !order.length) return;
    const indexes = order.slice();
    void intake.run({
      errorPrefix: t.runError,
      name: nameByReplacing(file.name, 'reordered'),
      job: (options) => runPdfJob('copyPages', { source: file, indexes }, options),
    });
  };

  return (
    <PdfTool id="pdf-reorder" title={t.title} subtitle={t.subtitle}>
      <PdfDropzone title={t.drop} onFiles={([first]) => first && intake.addFile(first)} />
      <ErrorBox error={error} lang={lang} />
      {file && <FileRow file={file} pages={count} lang={lang} />}
      {file && count > 0 && (
        <div class="options-panel">
          <div class="zelto-label">{t.orderLabel}</div>
          <PageGrid
            file={file}
            pageCount={count}
            order={order}
            onReorder={setOrder}
            label={t.grid}
            cellLabel={t.cell}
            cellExtra={(index, position) => (
              <div class="page-extra reorder-row" data-position={position}>
                <span class="reorder-label">{`${position + 1}. ${t.page} ${index + 1}`}</span>
                <button type="button" class="zelto-btn zelto-btn-small reorder-up" aria-label={t.up} onClick={() => setOrder((o) => swapStep(o, position, -1))}>↑</button>
                <button type="button" class="zelto-btn zelto-btn-small reorder-down" aria-label={t.down} onClick={() => setOrder((o) => swapStep(o, position, 1))}>↓</button>
              </div>
            )}
          />
        </div>
      )}
      <ActionBar
        id="pdf-reorder-run"
        lang={lang}
        label={t.run}
        working={t.working}
        busy={intake.busy}
        disabled={!file || !facts || !order.length}
        onRun={save}
        progress={intake.progress}
        result={intake.result}
        onDownload={intake.download}
      />
    </PdfTool>
  );
}

import { useState } from 'preact/hooks';
import { isAbort } from '../../engines/pdf';
import { MARGINS_EXCEED } from '../../engines/pdf/jobs/crop';
import { pickTexts } from '../../kit/texts';
import type { ToolProps } from '../../kit/toolProps';
import { ActionBar, ErrorBox, FileRow, PdfDropzone, PdfTool, nameByReplacing, runPdfJob, usePdfIntake } from '../../pdf';
import type { Margins } from '../../engines/pdf/jobs/rules/crop';
import { clampPage, marginValue } from './logic';
import { texts } from './texts';

const SIDES: (keyof Margins)[] = ['top', 'bottom', 'left', 'right'];
const NO_MARGINS: Record<keyof Margins, string> = { top: '0', bottom: '0', left: '0', right: '0' };

export default function PdfCrop({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const [typed, setTyped] = useState(NO_MARGINS);
  const [allPages, setAllPages] = useState(true);
  const [pageText, setPageText] = useState('1');
  const intake = usePdfIntake({ lang, loadError: t.loadError, onLoaded: () => setPageText('1') });
  const { file, facts } = intake;
  const count = facts?.pageCount ?? 0;

  const crop = () => {
    if (!file || !count) return;
    const margins = Object.fromEntries(SIDES.map((side) => [side, marginValue(typed[side])])) as unknown as Margins;
    const indexes = allPages ? ('all' as const) : [clampPage(pageText, count) - 1];
    void intake.run({
      errorPrefix: t.runError,
      name: nameByReplacing(file.name, 'cropped'),
      job: (options) =>
        runPdfJob('crop', { source: file, indexes, margins }, options).catch((cause) => {
          if (!isAbort(cause) && cause instanceof Error && cause.message === MARGINS_EXCEED) throw new Error(t.exceed);
          throw cause;
        }),
    });
  };

  return (
    <PdfTool id="pdf-crop" title={t.title} subtitle={t.subtitle}>
      <PdfDropzone title={t.drop} onFiles={([first]) => first && intake.addFile(first)} />
      {file && <FileRow file={file} pages={count} lang={lang} />}
      {file && count > 0 && (
        <div class="options-panel">
          {SIDES.map((side) => (
            <div class="zelto-field" key={side}>
              <label for={`crop-${side}`}>{t[side]}</label>
              <input
                id={`crop-${side}`}
                class="zelto-input"
                type="number"
                min={0}
                value={typed[side]}
                onInput={(e) => {
                  const value = e.currentTarget.value;
                  setTyped((current) => ({ ...current, [side]: value }));
                }}
              />
            </div>
          ))}
          <label class="zelto-check">
            <input type="checkbox" id="crop-all" checked={allPages} onChange={(e) => setAllPages(e.currentTarget.checked)} /> {t.allPages}
          </label>
          {!allPages && (
            <div class="zelto-field">
              <label for="crop-page">{t.page}</label>
              <input
                id="crop-page"
                class="zelto-input"
                type="number"
                min={1}
                max={count}
                value={pageText}
                onInput={(e) => setPageText(e.currentTarget.value)}
                onBlur={() => setPageText(String(clampPage(pageText, count)))}
              />
            </div>
          )}
        </div>
      )}
      <ErrorBox error={intake.error} lang={lang} />
      <ActionBar
        id="crop-run"
        lang={lang}
        label={t.run}
        working={t.working}
        busy={intake.busy}
        disabled={!file || !count}
        onRun={crop}
        progress={intake.progress}
        result={intake.result}
        onDownload={intake.download}
      />
    </PdfTool>
  );
}

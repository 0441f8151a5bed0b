import { useState } from 'preact/hooks';
import { turnFrom } from '../../engines/pdf';
import { pickTexts } from '../../kit/texts';
import { ActionBar, ErrorBox, FileRow, PdfDropzone, PdfTool, nameByReplacing, parsePageList, runPdfJob, toIndexes, usePdfIntake } from '../../pdf';
import { PageGrid } from '../../pdf/PageGrid';
import type { ToolProps } from '../../kit/toolProps';
import { texts } from './texts';

const ANGLES = [90, 180, 270] as const;

export default function PdfRotate({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const [angle, setAngle] = useState<number>(90);
  const [pagesText, setPagesText] = useState(t.allPages);
  const intake = usePdfIntake({ lang, loadError: t.loadError });
  const { file, facts, error } = intake;
  const count = facts?.pageCount ?? 0;
  // An empty field means every page, like "todas"/"all".
  const chosen = new Set(toIndexes(parsePageList(pagesText.trim() || t.allPages, count, { allowAll: true })));

  const rotate = () => {
    if (!file || !chosen.size) return;
    const indexes = [...chosen];
    void intake.run({
      errorPrefix: t.runError,
      name: nameByReplacing(file.name, 'rotated'),
      job: (options) => runPdfJob('rotate', { source: file, indexes, angle }, options),
    });
  };

  return (
    <PdfTool id="pdf-rotate" title={t.title} subtitle={t.subtitle}>
      <PdfDropzone title={t.drop} onFiles={([first]) => first && intake.addFile(first)} />
      <ErrorBox error={error} lang={lang} bare />
      {file && !error && <FileRow file={file} pages={count} lang={lang} showSize={false} />}
      {file && facts && count > 0 && !error && (
        <div class="options-panel">
          <div class="zelto-label">{t.angle}</div>
          <div class="zelto-row" role="radiogroup" aria-label={t.angle}>
            {ANGLES.map((a) => (
              <button key={a} type="button" role="radio" aria-checked={angle === a} class={`zelto-chip ${angle === a ? 'active' : ''}`} id={`pdf-rotate-${a}`} onClick={() => setAngle(a)}>
                {`${a}°`}
              </button>
            ))}
          </div>
          <label class="zelto-label" for="pdf-rotate-pages">{t.pagesLabel}</label>
          <input id="pdf-rotate-pages" class="zelto-input" value={pagesText} placeholder={t.allPages} onInput={(e) => setPagesText(e.currentTarget.value)} />
          {chosen.size === 0 && (
            <p class="conv-error pdf-rotate-none" role="note">
              {`⚠ ${t.noPages(pagesText.trim(), count)}`}
            </p>
          )}
          <PageGrid
            file={file}
            pageCount={count}
            turn={(index) => (chosen.has(index) ? turnFrom(facts.rotations[index] ?? 0, angle) : 0)}
            cellExtra={(index) =>
              facts.rotations[index] ? <span class="page-extra pdf-rotate-current">{t.current(facts.rotations[index])}</span> : null
            }
            label={t.grid}
            cellLabel={t.cell}
          />
        </div>
      )}
      <ActionBar
        id="pdf-rotate-run"
        lang={lang}
        label={t.run}
        working={t.working}
        busy={intake.busy}
        disabled={!file || !facts || !!error || !chosen.size}
        onRun={rotate}
        progress={intake.progress}
        result={intake.result}
        onDownload={intake.download}
      />
    </PdfTool>
  );
}

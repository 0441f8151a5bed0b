// The view of the tools that copy the pages picked in a grid (extract keeps them, delete drops them).
import { useState } from 'preact/hooks';
import type { Lang } from '../kit/texts';
import { runPdfJob } from '../engines/pdf';
import { PageGrid } from './PageGrid';
import { ActionBar, ErrorBox, FileRow, PdfTool } from './pieces';
import { PdfDropzone } from './PdfDropzone';
import { nameByReplacing } from './model/names';
import { usePdfIntake } from './usePdfIntake';

export interface SelectPagesTexts {
  title: string;
  subtitle: string;
  drop: string;
  /** "Haz clic en las páginas a extraer" */
  pick: string;
  /** " seleccionadas" */
  selected: string;
  /** "Extraer " … " páginas" */
  runBefore: string;
  runAfter: string;
  working: string;
  loadError: string;
  runError: string;
  grid: string;
  cell: (page: number) => string;
}

interface Props {
  lang: Lang;
  id: string;
  t: SelectPagesTexts;
  /** Output name suffix ("extracted", "deleted"). */
  suffix: string;
  /** The page indexes to copy, from the page count and the selection. */
  pagesToCopy: (count: number, selected: ReadonlySet<number>) => number[];
  /** Delete: the error hides the options and holds the button until another file. */
  errorBlocks: boolean;
  tone: 'accent' | 'danger';
}

export function SelectPagesTool({ lang, id, t, suffix, pagesToCopy, errorBlocks, tone }: Props) {
  const [selected, setSelected] = useState<ReadonlySet<number>>(new Set());
  const intake = usePdfIntake({ lang, loadError: t.loadError, onLoaded: () => setSelected(new Set()) });
  const { file, facts, error } = intake;
  const count = facts?.pageCount ?? 0;
  const blocked = errorBlocks && !!error;

  const run = () => {
    if (!file || !selected.size) return;
    const indexes = pagesToCopy(count, selected);
    void intake.run({
      errorPrefix: t.runError,
      name: nameByReplacing(file.name, suffix),
      job: (options) => runPdfJob('copyPages', { source: file, indexes }, options),
    });
  };

  return (
    <PdfTool id={id} title={t.title} subtitle={t.subtitle}>
      <PdfDropzone title={t.drop} onFiles={([first]) => first && intake.addFile(first)} />
      <ErrorBox error={error} lang={lang} />
      {file && !blocked && <FileRow file={file} pages={count} lang={lang} />}
      {file && count > 0 && !blocked && (
        <div class="options-panel">
          <div class="zelto-label" id={`${id}-count`}>{`${t.pick} (${selected.size}${t.selected})`}</div>
          <PageGrid
            file={file}
            pageCount={count}
            selected={selected}
            onSelect={setSelected}
            tone={tone}
            label={t.grid}
            cellLabel={t.cell}
          />
        </div>
      )}
      <ActionBar
        id={`${id}-run`}
        lang={lang}
        label={`${t.runBefore}${selected.size}${t.runAfter}`}
        working={t.working}
        busy={intake.busy}
        disabled={!file || !facts || !selected.size || blocked}
        onRun={run}
        progress={intake.progress}
        result={intake.result}
        onDownload={intake.download}
      />
    </PdfTool>
  );
}

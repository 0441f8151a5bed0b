import { useState } from 'preact/hooks';
import type { RedactedPage, RedactionBox, RemovedLink } from '../../engines/pdf/jobs/redact';
import { openPdfForRendering } from '../../engines/pdf/pdfRender';
import { canvasToBlob } from '../../kit/canvasBlob';
import { pickTexts } from '../../kit/texts';
import type { ToolProps } from '../../kit/toolProps';
import { ActionBar, ErrorBox, FileRow, PdfDropzone, PdfTool, nameByReplacing, runPdfJob, usePdfIntake } from '../../pdf';
import { LABEL_SIZE, boxInPixels, coverage, linkList, missingPage, newBox, pageSpan, type Coverage } from './logic';
import { texts } from './texts';

const DPI = 150;
const FIELDS = ['x', 'y', 'width', 'height'] as const;

/** Burns a box and its label (white, bold, centred) into the page image. */
function burnBox(context: CanvasRenderingContext2D, box: RedactionBox, view: [number, number, number, number], scale: number): void {
  const [left, top, width, height] = boxInPixels(box, view, scale);
  context.fillStyle = '#000000';
  context.fillRect(left, top, width, height);
  if (!box.label) return;
  context.fillStyle = '#ffffff';
  context.font = `bold ${Math.round(LABEL_SIZE * scale)}px sans-serif`;
  context.textAlign = 'center';
  context.textBaseline = 'middle';
  context.fillText(box.label, left + width / 2, top + height / 2, width);
}

/** Each page with boxes drawn upright at 150 dpi (annotations included), the boxes and labels burnt in. */
async function pageImages(file: File, boxes: RedactionBox[], signal: AbortSignal): Promise<RedactedPage[]> {
  const doc = await openPdfForRendering(file);
  const out: RedactedPage[] = [];
  try {
    for (const index of [...new Set(boxes.map((box) => box.page))].sort((a, b) => a - b)) {
      signal.throwIfAborted();
      const page = await doc.getPage(index + 1);
      const scale = DPI / 72;
      const viewport = page.getViewport({ scale, rotation: 0 });
      const canvas = document.createElement('canvas');
      canvas.width = Math.max(1, Math.ceil(viewport.width));
      canvas.height = Math.max(1, Math.ceil(viewport.height));
      const context = canvas.getContext('2d', { alpha: false, willReadFrequently: true })!;
      try {
        await page.render({ canvas, viewport, background: '#ffffff' }).promise;
        const view = page.view as [number, number, number, number];
        for (const box of boxes.filter((b) => b.page === index)) burnBox(context, box, view, scale);
        const [jpeg, png] = await Promise.all([canvasToBlob(canvas, 'image/jpeg', 0.9), canvasToBlob(canvas, 'image/png')]);
        const smaller = jpeg.size <= png.size ? jpeg : png;
        out.push({ index, view, image: new Uint8Array(await smaller.arrayBuffer()), kind: smaller === jpeg ? 'jpeg' : 'png' });
      } finally {
        canvas.width = canvas.height = 0;
        page.cleanup();
      }
    }
  } finally {
    void doc.destroy();
  }
  return out;
}

export default function PdfRedact({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const [pageText, setPageText] = useState('1');
  const [boxes, setBoxes] = useState<RedactionBox[]>([]);
  const [removedLinks, setRemovedLinks] = useState<RemovedLink[]>([]);
  const intake = usePdfIntake({ lang, loadError: t.loadError, onLoaded: () => setBoxes([]) });
  const { file, facts } = intake;
  const count = facts?.pageCount ?? 0;

  const pageBoxes = facts?.boxes ?? [];
  const placed = (box: RedactionBox): Coverage | null => (pageBoxes[box.page] ? coverage(box, pageBoxes[box.page]) : null);
  const note = (box: RedactionBox, k: number): string | null => {
    const found = placed(box);
    if (found === 'outside') return t.outside(k + 1, pageSpan(pageBoxes[box.page]));
    if (found === 'partial') return t.partial(k + 1, pageSpan(pageBoxes[box.page]));
    return null;
  };

  const setField = (at: number, key: (typeof FIELDS)[number], text: string) =>
    setBoxes((current) => current.map((box, k) => (k === at ? { ...box, [key]: Number(text) || 0 } : box)));

  const apply = () => {
    if (!file || !boxes.length) return;
    const list = boxes;
    // Refused before any work: a box on a page the file lacks, or one that would hide nothing.
    const missing = missingPage(list, count);
    const outside = list.findIndex((box) => placed(box) === 'outside');
    if (missing !== null) return intake.fail(t.runError, new Error(t.missing(missing)));
    if (outside >= 0) return intake.fail(t.runError, new Error(note(list[outside], outside)!));
    setRemovedLinks([]);
    void intake.run({
      errorPrefix: t.runError,
      name: nameByReplacing(file.name, 'redacted'),
      job: async (options) => {
        const pages = await pageImages(file, list, options.signal ?? new AbortController().signal);
        const output = await runPdfJob('redact', { source: file, pages }, options);
        setRemovedLinks(output.removedLinks);
        return output;
      },
    });
  };

  return (
    <PdfTool id="pdf-redact" title={t.title} subtitle={t.subtitle}>
      <PdfDropzone title={t.drop} onFiles={([first]) => first && intake.addFile(first)} />
      {file && <FileRow file={file} pages={count} lang={lang} />}
      {file && count > 0 && (
        <div class="options-panel">
          <div class="conv-notice redact-warning" role="note">
            {`⚠ ${t.warning}`}
          </div>
          <div class="zelto-field">
            <label for="redact-page">{t.page}</label>
            <input
              id="redact-page"
              class="zelto-input"
              type="number"
              min={1}
              max={count}
              value={pageText}
              onInput={(e) => {
                const value = e.currentTarget.value;
                setPageText(value !== '' && Number(value) > count ? String(count) : value);
              }}
            />
          </div>
          <button type="button" id="redact-add" class="zelto-btn btn btn-secondary" onClick={() => setBoxes((current) => [...current, newBox((Number(pageText) || 0) - 1)])}>
            {t.add}
          </button>
          {boxes.map((box, k) => (
            <div class="redact-box" key={k}>
              <div class="redact-box-head">
                <span>{t.box(k + 1, box.page + 1)}</span>
                <button type="button" class="zelto-btn zelto-btn-small btn redact-remove" onClick={() => setBoxes((current) => current.filter((_, i) => i !== k))}>
                  {t.remove}
                </button>
              </div>
              <div class="zelto-row">
                {FIELDS.map((key) => (
                  <label class="zelto-field" key={key}>
                    {t[key]}
                    <input class={`zelto-input redact-${key}`} type="number" value={box[key]} onInput={(e) => setField(k, key, e.currentTarget.value)} />
                  </label>
                ))}
              </div>
              {note(box, k) && (
                <p class={`redact-note redact-${placed(box)}`} role="note">
                  {note(box, k)}
                </p>
              )}
            </div>
          ))}
        </div>
      )}
      <ErrorBox error={intake.error} lang={lang} />
      {intake.result && removedLinks.length > 0 && (
        <p class="conv-notice redact-links" role="note">
          {`⚠ ${t.removedLinks(removedLinks.length, linkList(removedLinks, t.linkToPage, t.linkUnknown))}`}
        </p>
      )}
      <ActionBar
        id="redact-run"
        lang={lang}
        label={t.run(boxes.length)}
        working={t.working}
        busy={intake.busy}
        disabled={!file || !boxes.length}
        onRun={apply}
        progress={intake.progress}
        result={intake.result}
        onDownload={intake.download}
      />
    </PdfTool>
  );
}

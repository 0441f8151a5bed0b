import { useRef, useState } from 'preact/hooks';
import { runPdfJob } from '../../engines/pdf';
import { pickTexts } from '../../kit/texts';
import { useStyles } from '../../kit/useStyles';
import type { ToolProps } from '../../kit/toolProps';
import { ActionBar, ErrorBox, FileRow, PdfDropzone, PdfTool, nameByReplacing, usePdfIntake } from '../../pdf';
import { canSign, pageFromField } from './logic';
import { SignaturePad } from './SignaturePad';
import { texts } from './texts';
import css from './PdfSignature.css?inline';

export default function PdfSignature({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const panel = useRef<HTMLDivElement>(null);
  useStyles(css, panel);
  const [page, setPage] = useState(0);
  const [signature, setSignature] = useState<Uint8Array | null>(null);
  // The page field's text: empty while the user retypes it, otherwise the chosen page from 1.
  const [pageText, setPageText] = useState('1');
  const intake = usePdfIntake({
    lang,
    loadError: t.loadError,
    onLoaded: () => {
      setPage(0);
      setPageText('1');
    },
  });
  const file = intake.file;
  const pageCount = intake.facts?.pageCount ?? 0;

  const sign = () => {
    if (!file || !signature) return;
    void intake.run({
      errorPrefix: t.runError,
      name: nameByReplacing(file.name, 'signed'),
      // The worker takes the buffer it is given: send a copy so the signature stays for another run.
      job: (options) => runPdfJob('signature', { source: file, page, png: signature.slice() }, options),
    });
  };

  return (
    <PdfTool id="pdf-signature" title={t.title} subtitle={t.subtitle}>
      <PdfDropzone title={t.drop} onFiles={([chosen]) => chosen && intake.addFile(chosen)} />
      <ErrorBox error={intake.error} lang={lang} />
      {file && <FileRow file={file} pages={pageCount} lang={lang} />}
      <div class="options-panel sig-panel" ref={panel}>
        <span class="zelto-label">{t.draw}</span>
        <SignaturePad label={t.pad} clearLabel={t.clear} onChange={setSignature} />
        {pageCount > 0 && !intake.error && (
          <div class="zelto-field">
            <label for="sig-page">{t.page}</label>
            <input
              id="sig-page"
              class="zelto-input sig-page"
              type="number"
              min={1}
              max={pageCount}
              value={pageText}
              onInput={(e) => {
                const input = e.currentTarget;
                const typed = input.valueAsNumber;
                const chosen = pageFromField(typed, pageCount);
                setPage(chosen);
                // Numbers out of range show the page they stand for; anything else stays as typed.
                const shown = typed > pageCount || typed < 1 ? String(chosen + 1) : input.value;
                if (shown !== input.value) input.value = shown;
                setPageText(shown);
              }}
              onBlur={() => setPageText(String(page + 1))}
            />
          </div>
        )}
      </div>
      <ActionBar
        id="sig-run"
        lang={lang}
        label={t.run}
        working={t.working}
        busy={intake.busy}
        disabled={!canSign(pageCount > 0, !!signature, intake.busy, !!intake.error)}
        onRun={sign}
        progress={intake.progress}
        result={intake.result}
        onDownload={intake.download}
      />
    </PdfTool>
  );
}

import { zip, type AsyncZippable } from 'fflate';
import { useEffect, useRef, useState } from 'preact/hooks';
import { openPdfForRendering, renderPageJpeg } from '../../engines/pdf/pdfRender';
import { formatSize } from '../../kit/formatSize';
import { pickTexts } from '../../kit/texts';
import { deliverOutput } from '../../shell/delivery';
import type { ToolProps } from '../../kit/toolProps';
import { RangeField } from '../../kit/RangeField';
import { ErrorBox, PdfDropzone, PdfTool, describeFailure, nameByStripping, usePdfIntake, type PdfFailure } from '../../pdf';
import { fittingDpi, imageName } from './logic';
import { texts } from './texts';

interface PageImage {
  name: string;
  blob: Blob;
  size: number;
  /** The resolution used when the chosen one would not fit. */
  limitedDpi?: number;
}

function zipImages(images: PageImage[]): Promise<Blob> {
  return Promise.all(images.map(async (image) => [image.name, new Uint8Array(await image.blob.arrayBuffer())] as const)).then(
    (entries) =>
      new Promise((resolve, reject) => {
        const now = new Date();
        const files: AsyncZippable = Object.fromEntries(entries.map(([name, bytes]) => [name, [bytes, { level: 6, mtime: now }]]));
        zip(files, (error, data) => (error ? reject(error) : resolve(new Blob([data as Uint8Array<ArrayBuffer>], { type: 'application/zip' }))));
      }),
  );
}

export default function PdfToJpg({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const [dpi, setDpi] = useState(150);
  const [images, setImages] = useState<PageImage[]>([]);
  const [archive, setArchive] = useState<{ blob: Blob; name: string } | null>(null);
  const [busy, setBusy] = useState(false);
  const [progress, setProgress] = useState<[number, number] | null>(null);
  const [failure, setFailure] = useState<PdfFailure | null>(null);
  const stop = useRef(new AbortController());
  const intake = usePdfIntake({
    lang,
    loadError: t.loadError,
    onLoaded: () => {
      setImages([]);
      setArchive(null);
      setFailure(null);
    },
  });
  const { file, facts } = intake;
  const count = facts?.pageCount ?? 0;

  useEffect(() => () => stop.current.abort(), []);

  const convert = async () => {
    if (!file || busy) return;
    const signal = stop.current.signal;
    setBusy(true);
    setImages([]);
    setArchive(null);
    setFailure(null);
    const done: PageImage[] = [];
    try {
      const doc = await openPdfForRendering(file);
      try {
        for (let n = 1; n <= doc.numPages; n++) {
          signal.throwIfAborted();
          setProgress([n, doc.numPages]);
          const page = await doc.getPage(n);
          const shown = page.getViewport({ scale: 1 });
          const fitted = fittingDpi(shown.width, shown.height, dpi);
          const blob = await renderPageJpeg(page, fitted.dpi / 72, 0.92, signal);
          done.push({ name: imageName(t.prefix, n), blob, size: blob.size, limitedDpi: fitted.limited ? fitted.dpi : undefined });
        }
      } finally {
        void doc.destroy();
      }
      setImages([...done]);
      setArchive({ blob: await zipImages(done), name: nameByStripping(file.name, t.archiveSuffix, 'zip') });
    } catch (cause) {
      if (signal.aborted) return;
      console.error(cause);
      // Images finished before an archive failure stay listed and downloadable one by one.
      setImages([...done]);
      setFailure(describeFailure(t.runError, cause, lang));
    } finally {
      if (!signal.aborted) {
        setBusy(false);
        setProgress(null);
      }
    }
  };

  return (
    <PdfTool id="pdf-to-jpg" title={t.title} subtitle={t.subtitle}>
      <PdfDropzone title={file ? file.name : t.drop} onFiles={([first]) => first && intake.addFile(first)} />
      <ErrorBox error={failure ?? intake.error} lang={lang} />
      {file && (
        <div class="options-panel">
          <RangeField id="jpg-dpi" labelClass="zelto-label" label={t.dpi} value={dpi} min={72} max={300} onChange={setDpi} />
        </div>
      )}
      <div class="action-bar">
        <button type="button" id="jpg-run" class="zelto-btn zelto-btn-primary btn btn-primary" disabled={!file || !count || busy} onClick={() => void convert()}>
          {busy ? t.working : t.run(count)}
        </button>
        {busy && progress && (
          <div class="pdf-progress" role="status">
            <progress max={progress[1]} value={progress[0]} aria-label={t.working} />
          </div>
        )}
        {archive && (
          <button type="button" id="jpg-zip" class="zelto-btn btn btn-lime" onClick={() => void deliverOutput(archive.blob, archive.name)}>
            {t.zip}
          </button>
        )}
      </div>
      {images.length > 0 && (
        <div class="result-panel zelto-panel jpg-results">
          <div class="rp-title zelto-panel-title">{t.results(images.length)}</div>
          <div class="jpg-list" style={{ maxHeight: '350px', overflowY: 'auto' }}>
            {images.map((image) => (
              <div class="rp-row jpg-row" key={image.name}>
                <span class="rp-name">{image.name}</span>
                <span class="rp-size">{formatSize(image.size)}</span>
                {image.limitedDpi && <span class="jpg-limited">{t.limited(image.limitedDpi)}</span>}
                <button type="button" class="zelto-btn btn btn-secondary rp-download" onClick={() => void deliverOutput(image.blob, image.name)}>
                  {t.download}
                </button>
              </div>
            ))}
          </div>
        </div>
      )}
    </PdfTool>
  );
}

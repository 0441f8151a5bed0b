import { useState } from 'preact/hooks';
import { decodeImageFile } from '../../engines/image/decode';
import type { ImageSource } from '../../engines/pdf/jobs/images';
import { pickTexts } from '../../kit/texts';
import type { ToolProps } from '../../kit/toolProps';
import { canvasToBlob } from '../../kit/canvasBlob';
import { ActionBar, ErrorBox, PdfDropzone, PdfTool, runPdfJob, usePdfJob } from '../../pdf';
import { imageKind } from './logic';
import { texts } from './texts';

const ACCEPT = 'image/png,image/jpeg,image/webp,image/gif,image/bmp,image/avif,image/tiff,.tif,.tiff,.avif';

/** A picture the editing library cannot embed, decoded by the engine and handed over as PNG bytes. */
async function asPng(file: File): Promise<Uint8Array> {
  const decoded = await decodeImageFile(file);
  try {
    const canvas = document.createElement('canvas');
    canvas.width = decoded.width;
    canvas.height = decoded.height;
    canvas.getContext('2d')!.drawImage(decoded.source, 0, 0);
    const png = new Uint8Array(await (await canvasToBlob(canvas)).arrayBuffer());
    canvas.width = canvas.height = 0;
    return png;
  } finally {
    decoded.release?.();
  }
}

export default function PdfImgToPdf({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const job = usePdfJob(lang);
  const [files, setFiles] = useState<File[]>([]);

  const add = (chosen: File[]) => {
    const images = chosen.filter((file) => file.type.startsWith('image/') || /\.(tiff?|avif)$/i.test(file.name));
    if (!images.length) return;
    setFiles((current) => [...current, ...images]);
    job.clear();
  };

  const create = () => {
    const list = files;
    void job.run({
      errorPrefix: t.runError,
      name: 'images.pdf',
      files: list,
      job: async (options) => {
        const images: ImageSource[] = [];
        for (const [index, file] of list.entries()) {
          const kind = imageKind(file);
          try {
            images.push(kind === 'decode' ? { kind: 'png', bytes: await asPng(file) } : { kind, bytes: new Uint8Array(await file.arrayBuffer()) });
          } catch {
            // Named by its place in the list, as a failure in the worker is.
            throw Object.assign(new Error(t.undecodable), { fileIndex: index });
          }
        }
        return runPdfJob('imagesToPdf', { images }, options);
      },
    });
  };

  return (
    <PdfTool id="pdf-img-to-pdf" title={t.title} subtitle={t.subtitle}>
      <PdfDropzone title={t.drop} sub={t.sub} multiple accept={ACCEPT} onFiles={add} />
      <ErrorBox error={job.error} lang={lang} />
      {files.length > 0 && (
        <div class="file-list">
          {files.map((file, index) => (
            <div class="file-item" key={`${index}-${file.name}`}>
              <span class="fi-name">{file.name}</span>
              <button
                type="button"
                class="zelto-btn zelto-btn-small btn fi-remove"
                aria-label={`${t.remove} ${file.name}`}
                onClick={() => {
                  setFiles((current) => current.filter((_, k) => k !== index));
                  job.clear();
                }}
              >
                ×
              </button>
            </div>
          ))}
        </div>
      )}
      <ActionBar
        id="img-run"
        lang={lang}
        label={t.run(files.length)}
        working={t.working}
        busy={job.busy}
        disabled={!files.length}
        onRun={create}
        progress={job.progress}
        result={job.result}
        onDownload={job.download}
      />
    </PdfTool>
  );
}

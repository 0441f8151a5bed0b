// Audio extraction page: the sound track of a video into one of five formats through the shared FFmpeg engine.
import { FFmpegLoader } from '../ffmpeg-loader';
import { byId, pageLang, show } from '../dom';
import { extensionOf, failureKind } from '../audio/logic';
import { describe, offerResult, offerSaved, preview, progress, showError, wireFileChoice } from '../audio/page';
import { EXTRACT_FORMATS, extractArgs, extractName, minutesSeconds, type ExtractFormat, type Quality } from './logic';
import { EXTRACT_TEXTS } from './texts';

const t = EXTRACT_TEXTS[pageLang()];
const player = byId<HTMLVideoElement>('videoPreview');
const extractButton = byId<HTMLButtonElement>('extractBtn');
let current: File | null = null;

const infoLine = (file: File, duration?: number) =>
  `📁 ${file.name} — ${(file.size / 1048576).toFixed(2)} MB${duration !== undefined && Number.isFinite(duration) ? ` — ${t.duration}: ${minutesSeconds(duration)}` : ''}`;

function loadFile(file: File): void {
  current = file;
  player.onloadedmetadata = () => {
    if (current === file) byId('fileInfo').textContent = infoLine(file, player.duration);
  };
  player.src = preview.set(file)!;
  byId('fileInfo').textContent = infoLine(file);
  show(byId('editorPanel'));
  show(byId('downloadWrap'), false);
  showError(null);
  progress.hide();
}

/** The failure in the user's words where FFmpeg's description or log names a known cause. */
function failureText(error: unknown, log: readonly string[]): string {
  const description = describe(error);
  const kind = failureKind([description, ...log].join('\n'));
  if (kind === 'no-audio') return t.noAudio;
  if (kind === 'unreadable') return t.unreadable;
  return description;
}

async function extract(): Promise<void> {
  if (!current) return;
  const file = current;
  const format = byId<HTMLSelectElement>('outFormat').value as ExtractFormat;
  const quality = byId<HTMLSelectElement>('quality').value as Quality;
  showError(null);
  show(byId('downloadWrap'), false);
  progress.set(5, t.processing);
  extractButton.disabled = true;
  const log: string[] = [];
  try {
    const native = await FFmpegLoader.saveNatively(file, { target: 'audio-extract', values: { format, quality } }, extractName(file.name, format), (f) => progress.fraction(15, f));
    if (native) return offerSaved(native.path, native.name), progress.set(100, t.done);
    if (!FFmpegLoader.loaded) progress.set(15, t.loading);
    const ext = extensionOf(file.name);
    const inputBytes = new Uint8Array(await file.arrayBuffer());
    progress.set(40);
    const output = await FFmpegLoader.run({
      inputName: `input.${ext}`, inputBytes, args: extractArgs(ext, format, quality), outputName: `output.${EXTRACT_FORMATS[format].ext}`,
      onProgress: (fraction) => progress.fraction(15, fraction),
      onLog: (line) => log.push(line),
    });
    progress.set(90);
    offerResult(output, EXTRACT_FORMATS[format].mime, extractName(file.name, format));
    progress.set(100, t.done);
  } catch (error) {
    showError(t.error + failureText(error, log));
    progress.hide();
  } finally {
    extractButton.disabled = false;
  }
}

wireFileChoice(loadFile, false);
extractButton.addEventListener('click', () => void extract());

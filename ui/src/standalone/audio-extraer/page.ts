// Audio extraction page: the sound track of a video into one of five formats through the shared FFmpeg engine.
import { isCancel } from '../../engines/workerClient';
import { FFmpegLoader } from '../ffmpeg-loader';
import { byId, pageLang, show } from '../dom';
import { failureKind } from '../audio/logic';
import { extensionOf } from '../../kit/fileName';
import { cancellableRun, describe, fileNameOf, offerResult, offerSaved, preview, progress, showError, wireFileChoice } from '../audio/page';
import { formatDuration } from '../../kit/formatDuration';
import { EXTRACT_FORMATS, extractArgs, extractName, type ExtractFormat, type Quality } from './logic';
import { EXTRACT_TEXTS } from './texts';

const t = EXTRACT_TEXTS[pageLang()];
const player = byId<HTMLVideoElement>('videoPreview');
const extractButton = byId<HTMLButtonElement>('extractBtn');
let current: File | null = null;

const infoLine = (file: File, duration?: number) =>
  `📁 ${file.name} — ${(file.size / 1048576).toFixed(2)} MB${duration !== undefined && Number.isFinite(duration) ? ` — ${t.duration}: ${formatDuration(duration)}` : ''}`;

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
  const run = cancellableRun();
  try {
    const ext = extensionOf(file.name);
    const outcome = await FFmpegLoader.convert({
      file,
      native: { target: 'audio-extract', values: { format, quality } },
      fileName: extractName(file.name, format),
      wasm: {
        inputName: `input.${ext}`, args: extractArgs(ext, format, quality), outputName: `output.${EXTRACT_FORMATS[format].ext}`,
        onLog: (line) => log.push(line),
      },
      onEngine: (engine) => {
        if (engine === 'wasm' && !FFmpegLoader.loaded) progress.set(15, t.loading);
      },
      onProgress: (fraction) => progress.fraction(15, fraction),
      signal: run.signal,
    });
    if ('saved' in outcome) offerSaved(outcome.saved.path, fileNameOf(outcome.saved.path));
    else {
      progress.set(90);
      offerResult(outcome.bytes, EXTRACT_FORMATS[format].mime, extractName(file.name, format));
    }
    progress.set(100, t.done);
  } catch (error) {
    if (!isCancel(error)) showError(t.error + failureText(error, log));
    progress.hide();
  } finally {
    run.end();
    extractButton.disabled = false;
  }
}

wireFileChoice(loadFile, false);
extractButton.addEventListener('click', () => void extract());

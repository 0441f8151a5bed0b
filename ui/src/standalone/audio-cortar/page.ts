// Audio/video cut page: a stream copy of a time range through the shared FFmpeg engine.
import { isCancel } from '../../engines/workerClient';
import { FFmpegLoader } from '../ffmpeg-loader';
import { byId, pageLang, show } from '../dom';
import { failureKind } from '../audio/logic';
import { extensionOf } from '../../kit/fileName';
import { cancellableRun, describe, fileNameOf, offerResult, offerSaved, preview, progress, showError, wireFileChoice } from '../audio/page';
import { cutArgs, cutInfo, cutMime, cutName, cutProblem, parseTime, prefilledEnd, VIDEO_EXTENSIONS } from './logic';
import { CUT_TEXTS } from './texts';

const t = CUT_TEXTS[pageLang()];
const audio = byId<HTMLAudioElement>('audioPlayer');
const video = byId<HTMLVideoElement>('videoPlayer');
const startField = byId<HTMLInputElement>('startTime');
const endField = byId<HTMLInputElement>('endTime');
const cutButton = byId<HTMLButtonElement>('cutBtn');

let current: { file: File; duration?: number } | null = null;

function empty(player: HTMLMediaElement): void {
  player.pause();
  player.removeAttribute('src');
  player.load();
  show(player, false);
}

function loadFile(file: File): void {
  const entry: { file: File; duration?: number } = { file };
  current = entry;
  const url = preview.set(file)!;
  const isVideo = VIDEO_EXTENSIONS.has(extensionOf(file.name));
  const player = isVideo ? video : audio;
  empty(isVideo ? audio : video);
  show(byId('noPreview'), false);
  let edited = false;
  endField.oninput = () => { edited = true; };
  // WebKitGTK can report a first estimate and correct it later (a WAV's duration, for one): follow each change
  // until the user types an end of their own.
  player.onloadedmetadata = player.ondurationchange = () => {
    if (current !== entry || !Number.isFinite(player.duration)) return;
    entry.duration = player.duration;
    if (!edited) endField.value = prefilledEnd(player.duration);
    byId('fileInfo').textContent = cutInfo(file.name, file.size, player.duration, t.duration);
  };
  // A file the engine cannot play can still be cut: the editor stays, without a duration.
  player.onerror = () => {
    if (current !== entry) return;
    show(player, false);
    show(byId('noPreview'));
  };
  player.src = url;
  show(player);
  startField.value = '0';
  endField.value = '';
  byId('fileInfo').textContent = cutInfo(file.name, file.size, undefined, t.duration);
  show(byId('editorPanel'));
  show(byId('downloadWrap'), false);
  showError(null);
  progress.hide();
}

/** The failure in the user's words where FFmpeg's description or log names a known cause. */
function failureText(error: unknown, log: readonly string[]): string {
  const description = describe(error);
  const kind = failureKind([description, ...log].join('\n'));
  if (kind === 'unreadable') return t.unreadable;
  if (kind === 'empty') return t.startPastEnd;
  return description;
}

async function cut(): Promise<void> {
  if (!current) return;
  const { file, duration } = current;
  const start = parseTime(startField.value) ?? 0;
  const end = parseTime(endField.value);
  const problem = cutProblem(start, end, duration);
  if (problem) {
    showError(problem === 'end-before-start' ? t.endBeforeStart : t.startPastEnd);
    return;
  }
  showError(null);
  show(byId('downloadWrap'), false);
  progress.set(5, t.processing);
  cutButton.disabled = true;
  const log: string[] = [];
  const run = cancellableRun();
  try {
    const ext = extensionOf(file.name);
    const outcome = await FFmpegLoader.convert({
      file,
      native: { target: 'audio-cut', values: { start, end } },
      fileName: cutName(file.name, ext, t.suffix),
      wasm: {
        inputName: `input.${ext}`, args: cutArgs(ext, start, end), outputName: `output.${ext}`,
        onLog: (line) => {
          log.push(line);
          console.log('[ffmpeg]', line);
        },
      },
      onEngine: (engine) => {
        if (engine === 'wasm' && !FFmpegLoader.loaded) progress.set(20, t.loading);
      },
      onProgress: (fraction) => progress.fraction(20, fraction),
      signal: run.signal,
    });
    if ('saved' in outcome) offerSaved(outcome.saved.path, fileNameOf(outcome.saved.path));
    else {
      progress.set(90);
      offerResult(outcome.bytes, cutMime(ext), cutName(file.name, ext, t.suffix));
    }
    progress.set(100, t.done);
  } catch (error) {
    if (!isCancel(error)) showError(t.error + failureText(error, log));
    progress.hide();
  } finally {
    run.end();
    cutButton.disabled = false;
  }
}

wireFileChoice(loadFile, true);
cutButton.addEventListener('click', () => void cut());

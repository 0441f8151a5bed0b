// The standalone pages' FFmpeg loader (/herramientas/shared/ffmpeg-loader.js): a name for the application's
// media engine, so the audio pages share its single engine instance, joined module and run queue.
import { ffmpegLoaded, runFfmpeg } from '../engines/ffmpeg/engine';

export type { FfmpegJob } from '../engines/ffmpeg/engine';

export const FFmpegLoader = {
  /** True once the engine is loaded: a run then starts at once. */
  get loaded(): boolean {
    return ffmpegLoaded();
  },
  run: runFfmpeg,
};

// The standalone pages' FFmpeg loader (/herramientas/shared/ffmpeg-loader.js): a name for the application's
// media engine, so the audio pages share its single engine instance, joined module and run queue. In the desktop
// app with a system FFmpeg, the pages' jobs run there instead.
import { ffmpegLoaded, runFfmpeg } from '../engines/ffmpeg/engine';
import { nativeMediaAvailable, runNativeMedia } from '../engines/ffmpeg/native';

export type { FfmpegJob } from '../engines/ffmpeg/engine';

/** A page's job for the host's FFmpeg, which builds the same arguments as the page from its own table. */
export type PageJob =
  | { target: 'audio-cut'; values: { start: number; end: number | null } }
  | { target: 'audio-extract'; values: { format: string; quality: string } };

export const FFmpegLoader = {
  /** True once the engine is loaded: a run then starts at once. */
  get loaded(): boolean {
    return ffmpegLoaded();
  },
  run: runFfmpeg,
  /**
   * Runs the job through the system's FFmpeg when the desktop app offers it: the result is saved into Downloads
   * under `fileName` (never overwriting: the name it got is given back with its path). Null where there is no
   * native path: the page then uses `run`. Rejects with FFmpeg's last error line.
   */
  async saveNatively(file: File, job: PageJob, fileName: string, onProgress: (fraction: number) => void): Promise<{ path: string; name: string } | null> {
    if (!(await nativeMediaAvailable())) return null;
    const { path } = await runNativeMedia({ file, target: job.target, values: job.values, dirPath: '', fileName, onProgress });
    return { path, name: path.slice(path.lastIndexOf('/') + 1) };
  },
};

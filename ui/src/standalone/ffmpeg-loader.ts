// The standalone pages' FFmpeg loader (/herramientas/shared/ffmpeg-loader.js): a name for the application's
// media entry point, so the audio pages share its single engine instance, joined module and run queue, and in the
// desktop app with a system FFmpeg run their jobs there.
import { ffmpegLoaded } from '../engines/ffmpeg/engine';
import { runMedia, type MediaJob, type MediaResult } from '../engines/ffmpeg/media';

/** A page's job for the host's FFmpeg, which builds the same arguments as the page from its own table. */
export type NativePageJob =
  | { target: 'audio-cut'; values: { start: number; end: number | null } }
  | { target: 'audio-extract'; values: { format: string; quality: string } };

/** A page's job: the native path saves into Downloads under `fileName` (never overwriting). */
export type PageJob = Omit<MediaJob, 'dirPath' | 'native'> & { native: NativePageJob };

export const FFmpegLoader = {
  /** True once the engine is loaded: a run then starts at once. */
  get loaded(): boolean {
    return ffmpegLoaded();
  },
  /** Runs the job natively or in the page; rejects with FFmpeg's last error line, or an AbortError on cancel. */
  convert(job: PageJob): Promise<MediaResult> {
    return runMedia({ ...job, dirPath: '' });
  },
};

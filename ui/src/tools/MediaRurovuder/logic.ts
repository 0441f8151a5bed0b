// Pure rules of the media converter: targets, in-memory file names, result names and FFmpeg argument lists.
import { extensionOf, withExtension } from '../../kit/fileName';

export const AUDIO_TARGETS = ['mp3', 'wav', 'aac', 'flac', 'ogg', 'opus'] as const;
export const VIDEO_TARGETS = ['mp4', 'mkv', 'webm', 'gif'] as const;
export const MEDIA_TARGETS: readonly string[] = [...AUDIO_TARGETS, ...VIDEO_TARGETS];

export type MediaTarget = (typeof AUDIO_TARGETS)[number] | (typeof VIDEO_TARGETS)[number];
export type MediaOptionValues = Record<string, number | string | boolean | undefined>;

export function isMediaTarget(value: string | undefined): value is MediaTarget {
  return !!value && MEDIA_TARGETS.includes(value);
}

export function isAudioTarget(target: string): boolean {
  return (AUDIO_TARGETS as readonly string[]).includes(target);
}

/** The extension, lower-cased; "" when the name has none. */
export const inputExtension = extensionOf;

/** The engine's name for the input; FFmpeg reads the content whatever the name says. */
export const inputFileName = (fileName: string) => (extensionOf(fileName) ? `input.${extensionOf(fileName)}` : 'input');
export const outputFileName = (target: string) => `output.${target}`;

/** The input's name without its last extension, with the target's extension. */
export const resultFileName = withExtension;

export function resultMimeType(target: string): string {
  if (target === 'gif') return 'image/gif';
  if (target === 'mkv') return 'video/x-matroska';
  return isAudioTarget(target) ? `audio/${target}` : `video/${target}`;
}

/** Percentage shown for a progress fraction; the engine may report values outside 0…1. */
export function progressPercent(fraction: number): number {
  return Number.isFinite(fraction) ? Math.max(0, Math.min(100, Math.round(fraction * 100))) : 0;
}

/** `atempo` takes 0.5…2 per stage, so larger and smaller factors are chained. */
export function tempoChain(factor: number): string[] {
  if (!Number.isFinite(factor) || factor <= 0) return [];
  const stages: string[] = [];
  let f = factor;
  while (f > 2) {
    stages.push('atempo=2.000');
    f /= 2;
  }
  while (f < 0.5) {
    stages.push('atempo=0.500');
    f *= 2;
  }
  stages.push(`atempo=${f.toFixed(3)}`);
  return stages;
}

// A cleared number field holds "" and counts as 0.
function numberOf(value: MediaOptionValues[string]): number {
  const n = typeof value === 'number' ? value : typeof value === 'string' && value.trim() !== '' ? Number(value) : 0;
  return Number.isFinite(n) ? n : 0;
}

/** A percentage that changes something: present, a positive number and not 100. */
function changedPercent(value: MediaOptionValues[string]): number | undefined {
  const n = numberOf(value);
  return value !== undefined && value !== '' && n > 0 && n !== 100 ? n : undefined;
}

const text = (value: MediaOptionValues[string], fallback: string) =>
  value === undefined || value === '' ? fallback : String(value);

const chosen = (value: MediaOptionValues[string]) => value !== undefined && value !== '' && value !== 'original';

const AUDIO_ENCODERS: Record<string, string> = {
  mp3: 'libmp3lame',
  aac: 'aac',
  opus: 'libopus',
  ogg: 'libvorbis',
  flac: 'flac',
  wav: 'pcm_s16le',
};

const BITRATE_TARGETS = ['mp3', 'aac', 'opus', 'ogg'];
const DENOISE_STRENGTH: Record<string, number> = { suave: 8, medio: 15, fuerte: 24 };
const FIXED_SIZES = ['3840x2160', '2560x1440', '1920x1080', '1280x720', '854x480', '640x360'];

// The bundled core's libopus breaks on stereo input above complexity 4 (its pitch pre-filter), and its
// libvpx-vp9 breaks at ordinary frame sizes whatever the speed settings; complexity 4 and VP8 both work.
const OPUS_OPTIONS = ['-compression_level:a', '4'];
const WEBM_VIDEO_ENCODER = 'libvpx';

function audioFilters(values: MediaOptionValues): string[] {
  const filters: string[] = [];
  const denoise = values.denoise;
  if (denoise !== undefined && denoise !== '' && denoise !== 'no') {
    filters.push(`afftdn=nr=${DENOISE_STRENGTH[String(denoise)] ?? 12}`);
  }
  if (values.reverse === true) filters.push('areverse');
  const speed = changedPercent(values.speed);
  if (speed) filters.push(...tempoChain(speed / 100));
  if (values.volume !== undefined && values.volume !== '' && numberOf(values.volume) !== 100) {
    filters.push(`volume=${(numberOf(values.volume) / 100).toFixed(3)}`);
  }
  if (values.normalize === true) filters.push('loudnorm');
  const fadeIn = numberOf(values.fadeIn);
  if (fadeIn > 0) filters.push(`afade=t=in:st=0:d=${fadeIn}`);
  const fadeOut = numberOf(values.fadeOut);
  // The end is faded in on the reversed signal, so the input's duration is not needed.
  if (fadeOut > 0) filters.push('areverse', `afade=t=in:st=0:d=${fadeOut}`, 'areverse');
  return filters;
}

/** Channel count and sample rate of the input's first audio stream, as FFmpeg reports them. */
export interface AudioStreamInfo {
  channels: number;
  sampleRate: number;
}

const LAYOUT_CHANNELS: Record<string, number> = {
  mono: 1, stereo: 2, downmix: 2, '2.1': 3, '3.0': 3, '3.0(back)': 3, '4.0': 4, quad: 4, 'quad(side)': 4, '3.1': 4,
  '5.0': 5, '5.0(side)': 5, '4.1': 5, '5.1': 6, '5.1(side)': 6, '6.0': 6, '6.0(front)': 6, hexagonal: 6, '6.1': 7,
  '6.1(back)': 7, '6.1(front)': 7, '7.0': 7, '7.0(front)': 7, '7.1': 8, '7.1(wide)': 8, '7.1(wide-side)': 8, octagonal: 8,
};

/** Reads "Stream #0:1…: Audio: aac (LC) (…), 22050 Hz, mono, fltp" from the log of "ffmpeg -i <input>". */
export function audioStreamInfo(log: readonly string[]): AudioStreamInfo | undefined {
  for (const line of log) {
    const match = /Stream #\d+:\d+.*?: Audio: .*?, (\d+) Hz, ([^,]+)/.exec(line);
    if (!match) continue;
    const layout = match[2].trim();
    const channels = LAYOUT_CHANNELS[layout] ?? Number(/^(\d+) channels/.exec(layout)?.[1] ?? NaN);
    if (Number.isFinite(channels) && channels > 0) return { channels, sampleRate: Number(match[1]) };
  }
  return undefined;
}

// The average bitrates (kbit/s) libvorbis accepts, by the sample-rate band it picks its setup from, for one and for
// two channels; more channels are coded one by one and take the mono range per channel. Outside these bands (below
// 8 kHz, above 50 kHz) it has no bitrate mode at all and only its quality scale works.
const VORBIS_BANDS: { from: number; to: number; mono: [number, number]; stereo: [number, number] }[] = [
  { from: 8000, to: 9000, mono: [8, 42], stereo: [12, 84] },
  { from: 9000, to: 15000, mono: [12, 50], stereo: [16, 100] },
  { from: 15000, to: 19000, mono: [16, 100], stereo: [24, 200] },
  { from: 19000, to: 26000, mono: [16, 90], stereo: [30, 180] },
  { from: 26000, to: 40000, mono: [30, 190], stereo: [36, 380] },
  { from: 40000, to: 50001, mono: [32, 240], stereo: [45, 500] },
];
// Nominal stereo bitrates of libvorbis quality 0…10, to pick the quality nearest a requested bitrate.
const VORBIS_QUALITY_KBPS = [64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 500];

/** The output's channels and rate: the chosen ones, else the input's. */
function outputAudio(values: MediaOptionValues, input?: AudioStreamInfo): Partial<AudioStreamInfo> {
  return {
    channels: chosen(values.channels) ? (values.channels === 'mono' ? 1 : 2) : input?.channels,
    sampleRate: chosen(values.sampleRate) ? numberOf(values.sampleRate) : input?.sampleRate,
  };
}

/**
 * Vorbis rate arguments: the requested bitrate where libvorbis takes it for these channels and this rate, else the
 * nearest it takes (its setup fails outright otherwise), and the quality scale where it has no bitrate mode.
 */
export function vorbisRateArgs(kbps: number, channels?: number, sampleRate?: number): string[] {
  if (!channels || !sampleRate) return ['-b:a', `${kbps}k`];
  const band = VORBIS_BANDS.find((b) => sampleRate >= b.from && sampleRate < b.to);
  if (!band) {
    const quality = VORBIS_QUALITY_KBPS.reduce((best, rate, q) => (rate <= kbps ? q : best), 0);
    return ['-q:a', String(quality)];
  }
  const [low, high] = channels === 1 ? band.mono : channels === 2 ? band.stereo : band.mono.map((r) => r * channels);
  return ['-b:a', `${Math.min(high, Math.max(low, kbps))}k`];
}

function audioArgs(target: string, values: MediaOptionValues, input?: AudioStreamInfo): string[] {
  const args = ['-vn'];
  if (chosen(values.sampleRate)) args.push('-ar', String(values.sampleRate));
  if (chosen(values.channels)) args.push('-ac', values.channels === 'mono' ? '1' : '2');
  const filters = audioFilters(values);
  if (filters.length) args.push('-af', filters.join(','));
  args.push('-c:a', AUDIO_ENCODERS[target]);
  if (target === 'opus') args.push(...OPUS_OPTIONS);
  if (target === 'ogg') {
    const { channels, sampleRate } = outputAudio(values, input);
    args.push(...vorbisRateArgs(numberOf(text(values.bitrate, '192')), channels, sampleRate));
  } else if (BITRATE_TARGETS.includes(target)) args.push('-b:a', `${text(values.bitrate, '192')}k`);
  return args;
}

function scaleFilter(values: MediaOptionValues): string | undefined {
  const resolution = values.resolution;
  if (resolution === 'personalizado') {
    const width = Math.round(numberOf(values.width));
    const height = Math.round(numberOf(values.height));
    return width || height ? `scale=${width || -2}:${height || -2}` : undefined;
  }
  if (typeof resolution === 'string' && FIXED_SIZES.includes(resolution)) return `scale=${resolution.replace('x', ':')}`;
  return undefined;
}

function pictureFilters(values: MediaOptionValues): string[] {
  const filters: string[] = [];
  const scale = scaleFilter(values);
  if (scale) filters.push(scale);
  const rotate = String(values.rotate ?? '0');
  if (rotate === '90') filters.push('transpose=1');
  else if (rotate === '270') filters.push('transpose=2');
  else if (rotate === '180') filters.push('transpose=2', 'transpose=2');
  if (values.flipH === true) filters.push('hflip');
  if (values.flipV === true) filters.push('vflip');
  const colour: string[] = [];
  const brightness = changedValue(values.brightness);
  if (brightness !== undefined) colour.push(`brightness=${((brightness - 100) / 100).toFixed(3)}`);
  const contrast = changedValue(values.contrast);
  if (contrast !== undefined) colour.push(`contrast=${(contrast / 100).toFixed(3)}`);
  const saturation = changedValue(values.saturation);
  if (saturation !== undefined) colour.push(`saturation=${(saturation / 100).toFixed(3)}`);
  if (colour.length) filters.push(`eq=${colour.join(':')}`);
  if (values.deinterlace === true) filters.push('yadif');
  return filters;
}

/** A colour value that is present and not 100 (0 is a real setting here: no saturation is black and white). */
function changedValue(value: MediaOptionValues[string]): number | undefined {
  if (value === undefined || value === '') return undefined;
  const n = numberOf(value);
  return n !== 100 ? n : undefined;
}

function videoArgs(target: string, values: MediaOptionValues): string[] {
  const filters = pictureFilters(values);
  const speed = changedPercent(values.speed);
  const setpts = speed ? `setpts=${(100 / speed).toFixed(4)}*PTS` : undefined;
  const fps = chosen(values.fps) ? String(values.fps) : undefined;

  if (target === 'gif') {
    const scaled = scaleFilter(values) !== undefined;
    filters.push(`fps=${fps ?? 12}`);
    if (!scaled) filters.push('scale=480:-1:flags=lanczos');
    if (setpts) filters.push(setpts);
    return ['-vf', filters.join(','), '-an'];
  }

  if (fps) filters.push(`fps=${fps}`);
  if (setpts) filters.push(setpts);
  const args = filters.length ? ['-vf', filters.join(',')] : [];
  const crf = text(values.crf, '23');
  // Matroska carries the same streams as the MP4 target.
  if (target === 'mp4' || target === 'mkv') args.push('-c:v', 'libx264', '-crf', crf, '-preset', text(values.preset, 'veryfast'));
  else args.push('-c:v', WEBM_VIDEO_ENCODER, '-crf', crf, '-b:v', '0');

  if (values.removeAudio === true) {
    args.push('-an');
  } else {
    if (speed) args.push('-af', tempoChain(speed / 100).join(','));
    if (target === 'webm') args.push('-c:a', 'libopus', ...OPUS_OPTIONS);
    else args.push('-c:a', 'aac');
    args.push('-b:a', `${text(values.audioBitrate, '128')}k`);
  }
  return args;
}

/**
 * The FFmpeg arguments of one conversion (the engine puts "-nostdin -y" in front). `input` describes the input's
 * audio where it is known; encoders whose accepted settings depend on it use it.
 */
export function buildArgs(
  inputName: string,
  outputName: string,
  target: MediaTarget,
  values: MediaOptionValues,
  input?: AudioStreamInfo,
): string[] {
  const args = ['-i', inputName, ...(isAudioTarget(target) ? audioArgs(target, values, input) : videoArgs(target, values))];
  const trimStart = numberOf(values.trimStart);
  if (trimStart > 0) args.push('-ss', String(trimStart));
  const trimEnd = numberOf(values.trimEnd);
  if (trimEnd > 0) args.push('-to', String(trimEnd));
  args.push(outputName);
  return args;
}

export interface InputFailureTexts {
  /** "{name}" stands for the user's file name. */
  empty: string;
  invalid: string;
}

/**
 * What a failed run tells the user. FFmpeg names the in-memory input ("input.mp3: Invalid argument") when it cannot
 * read it: that becomes the user's own file name with "empty" or "not a valid audio or video file".
 */
export function failureMessage(
  message: string,
  file: { inputName: string; fileName: string; size: number },
  t: InputFailureTexts,
): string {
  const named = (template: string) => template.replace('{name}', file.fileName);
  if (file.size === 0) return named(t.empty);
  if (message.startsWith(`${file.inputName}:`)) return named(t.invalid);
  return message.split(file.inputName).join(file.fileName);
}

/**
 * The list for the system's FFmpeg in the desktop app: the bundled core's workarounds undone, so VP9 and Opus at
 * its default complexity run with the full arguments.
 */
export function nativeArgs(args: readonly string[]): string[] {
  const native: string[] = [];
  for (let i = 0; i < args.length; i++) {
    if (args[i] === OPUS_OPTIONS[0] && args[i + 1] === OPUS_OPTIONS[1]) {
      i++;
      continue;
    }
    native.push(args[i] === WEBM_VIDEO_ENCODER && args[i - 1] === '-c:v' ? 'libvpx-vp9' : args[i]);
  }
  return native;
}

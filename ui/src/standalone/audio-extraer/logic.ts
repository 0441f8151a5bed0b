// Sound-track extraction: output formats, quality arguments, FFmpeg arguments, names and the duration line.
import { baseName } from '../../kit/fileName';

export const EXTRACT_FORMATS = {
  mp3: { label: 'MP3', codec: 'libmp3lame', mime: 'audio/mpeg', ext: 'mp3' },
  wav: { label: 'WAV', codec: 'pcm_s16le', mime: 'audio/wav', ext: 'wav' },
  aac: { label: 'AAC (M4A)', codec: 'aac', mime: 'audio/mp4', ext: 'm4a' },
  ogg: { label: 'OGG', codec: 'libvorbis', mime: 'audio/ogg', ext: 'ogg' },
  flac: { label: 'FLAC', codec: 'flac', mime: 'audio/flac', ext: 'flac' },
} as const;
export type ExtractFormat = keyof typeof EXTRACT_FORMATS;

export const QUALITIES = ['high', 'medium', 'low'] as const;
export type Quality = (typeof QUALITIES)[number];

const QUALITY_ARGS: Record<ExtractFormat, Record<Quality, string[]>> = {
  mp3: { high: ['-q:a', '0'], medium: ['-q:a', '4'], low: ['-q:a', '9'] },
  ogg: { high: ['-q:a', '8'], medium: ['-q:a', '4'], low: ['-q:a', '1'] },
  aac: { high: ['-b:a', '192k'], medium: ['-b:a', '128k'], low: ['-b:a', '64k'] },
  wav: { high: [], medium: [], low: [] },
  flac: { high: ['-compression_level', '0'], medium: ['-compression_level', '5'], low: ['-compression_level', '8'] },
};

/** -i input.EXT -vn -acodec CODEC [quality] output.OUT */
export function extractArgs(inputExt: string, format: ExtractFormat, quality: Quality): string[] {
  const { codec, ext } = EXTRACT_FORMATS[format];
  return ['-i', `input.${inputExt}`, '-vn', '-acodec', codec, ...QUALITY_ARGS[format][quality], `output.${ext}`];
}

export const extractName = (name: string, format: ExtractFormat) => `${baseName(name)}_audio.${EXTRACT_FORMATS[format].ext}`;


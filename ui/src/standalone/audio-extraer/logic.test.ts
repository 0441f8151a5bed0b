import { describe, expect, it } from 'vitest';
import { EXTRACT_FORMATS, extractArgs, extractName, QUALITIES, type ExtractFormat, type Quality } from './logic';

describe('extraction arguments', () => {
  // The 5 × 3 table of quality arguments.
  const expected: Record<ExtractFormat, Record<Quality, string>> = {
    mp3: { high: '-q:a 0', medium: '-q:a 4', low: '-q:a 9' },
    ogg: { high: '-q:a 8', medium: '-q:a 4', low: '-q:a 1' },
    aac: { high: '-b:a 192k', medium: '-b:a 128k', low: '-b:a 64k' },
    wav: { high: '', medium: '', low: '' },
    flac: { high: '-compression_level 0', medium: '-compression_level 5', low: '-compression_level 8' },
  };
  const rows = (Object.keys(expected) as ExtractFormat[]).flatMap((format) => QUALITIES.map((quality) => [format, quality] as const));

  it.each(rows)('%s at %s', (format, quality) => {
    const { codec, ext } = EXTRACT_FORMATS[format];
    const quality_ = expected[format][quality];
    expect(extractArgs('mkv', format, quality).join(' ')).toBe(`-i input.mkv -vn -acodec ${codec} ${quality_ ? `${quality_} ` : ''}output.${ext}`);
  });

  it.each([
    ['clip.final.MP4', 'flac', 'clip.final_audio.flac', 'audio/flac'],
    ['video.webm', 'aac', 'video_audio.m4a', 'audio/mp4'],
    ['sin-extension', 'wav', 'sin-extension_audio.wav', 'audio/wav'],
  ] as const)('%s as %s → %s (%s)', (name, format, out, mime) => {
    expect(extractName(name, format)).toBe(out);
    expect(EXTRACT_FORMATS[format].mime).toBe(mime);
  });
});

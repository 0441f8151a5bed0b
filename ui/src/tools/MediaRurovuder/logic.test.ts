import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { CONVERSION_PAGES, splitConversionKey } from '../../catalogue';
import {
  AUDIO_TARGETS,
  VIDEO_TARGETS,
  audioStreamInfo,
  buildArgs,
  failureMessage,
  inputFileName,
  isMediaTarget,
  progressPercent,
  resultFileName,
  resultMimeType,
  tempoChain,
  vorbisRateArgs,
  type MediaOptionValues,
  type MediaTarget,
} from './logic';

const AUDIO_DEFAULTS: MediaOptionValues = {
  bitrate: '192', volume: 100, sampleRate: 'original', channels: 'original', denoise: 'no', normalize: false,
  speed: 100, reverse: false, fadeIn: 0, fadeOut: 0, trimStart: 0, trimEnd: 0,
};
const VIDEO_DEFAULTS: MediaOptionValues = {
  resolution: 'original', crf: 23, fps: 'original', width: 0, height: 0, preset: 'veryfast', rotate: '0',
  flipH: false, flipV: false, speed: 100, brightness: 100, contrast: 100, saturation: 100, deinterlace: false,
  removeAudio: false, audioBitrate: '128', trimStart: 0, trimEnd: 0,
};
const defaultsFor = (target: MediaTarget) => ((VIDEO_TARGETS as readonly string[]).includes(target) ? VIDEO_DEFAULTS : AUDIO_DEFAULTS);
const args = (target: MediaTarget, values: MediaOptionValues = {}) =>
  buildArgs('input.mov', `output.${target}`, target, { ...defaultsFor(target), ...values }).join(' ');

describe('default argument lists', () => {
  it.each<[MediaTarget, string]>([
    ['mp3', '-vn -c:a libmp3lame -b:a 192k'],
    ['aac', '-vn -c:a aac -b:a 192k'],
    // libopus runs at complexity 4: above it the bundled core crashes on stereo input.
    ['opus', '-vn -c:a libopus -compression_level:a 4 -b:a 192k'],
    ['ogg', '-vn -c:a libvorbis -b:a 192k'],
    ['flac', '-vn -c:a flac'],
    ['wav', '-vn -c:a pcm_s16le'],
    ['mp4', '-c:v libx264 -crf 23 -preset veryfast -c:a aac -b:a 128k'],
    ['mkv', '-c:v libx264 -crf 23 -preset veryfast -c:a aac -b:a 128k'],
    // VP8: the bundled core's VP9 encoder crashes.
    ['webm', '-c:v libvpx -crf 23 -b:v 0 -c:a libopus -compression_level:a 4 -b:a 128k'],
    ['gif', '-vf fps=12,scale=480:-1:flags=lanczos -an'],
  ])('%s', (target, expected) => {
    expect(args(target)).toBe(`-i input.mov ${expected} output.${target}`);
  });

  it('an empty values map gives the same lists as the defaults', () => {
    for (const target of ['mp3', 'opus', 'mp4', 'webm', 'gif'] as MediaTarget[]) {
      expect(buildArgs('input.mov', `output.${target}`, target, {})).toEqual(
        buildArgs('input.mov', `output.${target}`, target, defaultsFor(target)),
      );
    }
  });
});

describe('audio options', () => {
  it.each<[string, MediaOptionValues, string]>([
    ['fade-out ends the chain on the reversed signal', { fadeOut: 3 }, '-vn -af areverse,afade=t=in:st=0:d=3,areverse -c:a libmp3lame -b:a 192k'],
    ['filters keep their order', { denoise: 'medio', reverse: true, speed: 150, volume: 150, normalize: true, fadeIn: 2.5 },
      '-vn -af afftdn=nr=15,areverse,atempo=1.500,volume=1.500,loudnorm,afade=t=in:st=0:d=2.5 -c:a libmp3lame -b:a 192k'],
    ['denoise strengths', { denoise: 'fuerte' }, '-vn -af afftdn=nr=24 -c:a libmp3lame -b:a 192k'],
    ['unknown denoise strength', { denoise: 'raro' }, '-vn -af afftdn=nr=12 -c:a libmp3lame -b:a 192k'],
    ['volume 0 is silence, not unchanged', { volume: 0 }, '-vn -af volume=0.000 -c:a libmp3lame -b:a 192k'],
    ['sample rate, mono and bitrate', { sampleRate: '48000', channels: 'mono', bitrate: '320' }, '-vn -ar 48000 -ac 1 -c:a libmp3lame -b:a 320k'],
    ['stereo', { channels: 'stereo' }, '-vn -ac 2 -c:a libmp3lame -b:a 192k'],
    ['trim 10 to 20', { trimStart: 10, trimEnd: 20 }, '-vn -c:a libmp3lame -b:a 192k -ss 10 -to 20'],
    ['trim end 0 adds nothing', { trimStart: 2.5, trimEnd: 0 }, '-vn -c:a libmp3lame -b:a 192k -ss 2.5'],
    ['cleared number fields count as 0', { trimStart: '', fadeIn: '', fadeOut: '' }, '-vn -c:a libmp3lame -b:a 192k'],
  ])('%s', (_, values, expected) => {
    expect(args('mp3', values)).toBe(`-i input.mov ${expected} output.mp3`);
  });
});

describe('video options', () => {
  it.each<[string, MediaTarget, MediaOptionValues, string]>([
    ['400 % speed', 'mp4', { speed: 400 },
      '-vf setpts=0.2500*PTS -c:v libx264 -crf 23 -preset veryfast -af atempo=2.000,atempo=2.000 -c:a aac -b:a 128k'],
    ['custom width only', 'mp4', { resolution: 'personalizado', width: 1280, height: 0 },
      '-vf scale=1280:-2 -c:v libx264 -crf 23 -preset veryfast -c:a aac -b:a 128k'],
    ['custom size with both sides 0 adds no scaling', 'mp4', { resolution: 'personalizado', width: 0, height: '' },
      '-c:v libx264 -crf 23 -preset veryfast -c:a aac -b:a 128k'],
    ['gif with custom width has no 480 scale', 'gif', { resolution: 'personalizado', width: 1280, height: 0 },
      '-vf scale=1280:-2,fps=12 -an'],
    ['gif at 24 fps', 'gif', { fps: '24' }, '-vf fps=24,scale=480:-1:flags=lanczos -an'],
    ['gif speed', 'gif', { speed: 50 }, '-vf fps=12,scale=480:-1:flags=lanczos,setpts=2.0000*PTS -an'],
    ['brightness and contrast 120', 'mp4', { brightness: 120, contrast: 120 },
      '-vf eq=brightness=0.200:contrast=1.200 -c:v libx264 -crf 23 -preset veryfast -c:a aac -b:a 128k'],
    ['all picture filters in order', 'webm', { resolution: '1280x720', rotate: '180', flipH: true, flipV: true, saturation: 0, deinterlace: true, fps: '30', speed: 200 },
      '-vf scale=1280:720,transpose=2,transpose=2,hflip,vflip,eq=saturation=0.000,yadif,fps=30,setpts=0.5000*PTS -c:v libvpx -crf 23 -b:v 0 -af atempo=2.000 -c:a libopus -compression_level:a 4 -b:a 128k'],
    ['rotations', 'mp4', { rotate: '90', removeAudio: true, crf: 18, preset: 'slow' }, '-vf transpose=1 -c:v libx264 -crf 18 -preset slow -an'],
    ['270 and audio bitrate', 'mp4', { rotate: '270', audioBitrate: '256' }, '-vf transpose=2 -c:v libx264 -crf 23 -preset veryfast -c:a aac -b:a 256k'],
    ['trim on video', 'webm', { removeAudio: true, trimStart: 10, trimEnd: 20 }, '-c:v libvpx -crf 23 -b:v 0 -an -ss 10 -to 20'],
  ])('%s', (_, target, values, expected) => {
    expect(args(target, values)).toBe(`-i input.mov ${expected} output.${target}`);
  });
});

describe('tempo chain', () => {
  it.each<[number, string[]]>([
    [1.5, ['atempo=1.500']],
    [4, ['atempo=2.000', 'atempo=2.000']],
    [3, ['atempo=2.000', 'atempo=1.500']],
    [0.25, ['atempo=0.500', 'atempo=0.500']],
    [0.5, ['atempo=0.500']],
    [0, []],
    [Number.NaN, []],
  ])('%s', (factor, expected) => {
    expect(tempoChain(factor)).toEqual(expected);
  });

  it('a speed of 0 adds no tempo or setpts stage instead of looping for ever', () => {
    expect(args('mp4', { speed: 0 })).toBe('-i input.mov -c:v libx264 -crf 23 -preset veryfast -c:a aac -b:a 128k output.mp4');
  });
});

describe('names and types', () => {
  it.each<[string, string, string]>([
    ['Clip.MOV', 'input.mov', 'Clip.mp3'],
    ['my.song.final.wav', 'input.wav', 'my.song.final.mp3'],
    ['GRABACION', 'input', 'GRABACION.mp3'],
    ['.hidden', 'input', '.hidden.mp3'],
  ])('%s', (name, input, result) => {
    expect(inputFileName(name)).toBe(input);
    expect(resultFileName(name, 'mp3')).toBe(result);
  });

  it.each([['mp3', 'audio/mp3'], ['opus', 'audio/opus'], ['mkv', 'video/x-matroska'], ['gif', 'image/gif'], ['mp4', 'video/mp4'], ['webm', 'video/webm']])(
    '%s is %s', (target, type) => expect(resultMimeType(target)).toBe(type),
  );

  it.each([[0.5, 50], [0.994, 99], [1.7, 100], [-3, 0], [Number.NaN, 0]])('progress %s gives %s %%', (fraction, percent) => {
    expect(progressPercent(fraction)).toBe(percent);
  });
});

describe('input audio and the Vorbis rate', () => {
  it.each<[string, string[], { channels: number; sampleRate: number } | undefined]>([
    ['mono WAV', ['  Stream #0:0: Audio: pcm_s16le ([1][0][0][0] / 0x0001), 22050 Hz, mono, s16, 352 kb/s'], { channels: 1, sampleRate: 22050 }],
    ['audio after the video stream', [
      '  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p(progressive), 160x120, 25 fps',
      '  Stream #0:1[0x2](und): Audio: aac (LC) (mp4a / 0x6134706D), 48000 Hz, stereo, fltp, 128 kb/s (default)'], { channels: 2, sampleRate: 48000 }],
    ['5.1 layout', ['  Stream #0:0: Audio: flac, 48000 Hz, 5.1(side), s16'], { channels: 6, sampleRate: 48000 }],
    ['a bare channel count', ['  Stream #0:0: Audio: pcm_s16le, 8000 Hz, 3 channels, s16, 384 kb/s'], { channels: 3, sampleRate: 8000 }],
    ['no audio stream', ['  Stream #0:0: Video: gif, bgra, 320x240, 10 fps'], undefined],
    ['an unreadable input', ['input.mp3: Invalid data found when processing input'], undefined],
  ])('%s', (_, log, expected) => {
    expect(audioStreamInfo(log)).toEqual(expected);
  });

  it.each<[string, number, number | undefined, number | undefined, string]>([
    ['stereo 44.1 kHz keeps 192k', 192, 2, 44100, '-b:a 192k'],
    ['mono 44.1 kHz keeps 192k', 192, 1, 44100, '-b:a 192k'],
    ['mono 22.05 kHz speech is capped', 192, 1, 22050, '-b:a 90k'],
    ['mono 8 kHz is capped', 320, 1, 8000, '-b:a 42k'],
    ['stereo 16 kHz is capped', 320, 2, 16000, '-b:a 200k'],
    ['a low request is raised to the floor', 32, 2, 48000, '-b:a 45k'],
    ['six channels take the mono range each', 192, 6, 48000, '-b:a 192k'],
    ['96 kHz has no bitrate mode: quality', 192, 2, 96000, '-q:a 6'],
    ['quality for a small bitrate', 32, 1, 96000, '-q:a 0'],
    ['unknown input keeps the bitrate', 192, undefined, undefined, '-b:a 192k'],
  ])('%s', (_, kbps, channels, rate, expected) => {
    expect(vorbisRateArgs(kbps, channels, rate).join(' ')).toBe(expected);
  });

  it('chosen channels and rate count over the input', () => {
    const ogg = (values: MediaOptionValues) =>
      buildArgs('input.wav', 'output.ogg', 'ogg', { ...AUDIO_DEFAULTS, ...values }, { channels: 1, sampleRate: 22050 }).join(' ');
    expect(ogg({})).toBe('-i input.wav -vn -c:a libvorbis -b:a 90k output.ogg');
    expect(ogg({ sampleRate: '44100', channels: 'stereo' })).toBe('-i input.wav -vn -ar 44100 -ac 2 -c:a libvorbis -b:a 192k output.ogg');
    expect(ogg({ sampleRate: '96000' })).toBe('-i input.wav -vn -ar 96000 -c:a libvorbis -q:a 6 output.ogg');
  });
});

// Every target against ordinary inputs on the machine's FFmpeg (the same 5.1 release and encoder libraries as the
// bundled core): each argument list must produce a file, whatever the input's channels and rate.
describe('every target takes mono and stereo input at common rates', () => {
  const dir = mkdtempSync(join(tmpdir(), 'zelto-media-args-'));
  const ffmpeg = (args: string[]) => spawnSync('ffmpeg', ['-nostdin', '-y', '-hide_banner', ...args], { cwd: dir, encoding: 'utf8' });
  const inputs = [1, 2].flatMap((channels) => [8000, 16000, 22050, 44100, 48000].map((rate) => ({ channels, rate })));

  it.each(inputs)('$channels channel(s) at $rate Hz', ({ channels, rate }) => {
    const name = `in-${channels}-${rate}.mkv`;
    const made = ffmpeg(['-f', 'lavfi', '-i', 'testsrc=size=64x48:rate=10:duration=0.5', '-f', 'lavfi', '-i',
      `sine=frequency=440:sample_rate=${rate}:duration=0.5`, '-ac', String(channels), '-c:v', 'libx264', '-c:a', 'pcm_s16le', name]);
    expect(made.status, `the FFmpeg command line tool is needed: ${made.error ?? made.stderr}`).toBe(0);
    const info = audioStreamInfo(ffmpeg(['-i', name]).stderr.split('\n'));
    expect(info).toEqual({ channels, sampleRate: rate });

    const failed: string[] = [];
    for (const target of [...AUDIO_TARGETS, ...VIDEO_TARGETS]) {
      const output = `out-${channels}-${rate}.${target}`;
      const run = ffmpeg(buildArgs(name, output, target, defaultsFor(target), info));
      const streams = run.status === 0 ? execFileSync('ffprobe', ['-v', 'error', '-show_entries', 'stream=codec_type', '-of', 'csv=p=0', join(dir, output)], { encoding: 'utf8' }) : '';
      if (!streams.trim()) failed.push(`${target}: ${run.stderr.trim().split('\n').slice(-2).join(' / ')}`);
    }
    expect(failed).toEqual([]);
  }, 120_000); // fourteen real encodes per input, on a shared machine
});

describe('failure messages', () => {
  const t = { empty: '«{name}» está vacío', invalid: '«{name}» no es un archivo de audio o vídeo válido' };
  it.each<[string, string, number, string]>([
    ['an empty file', 'input.mp3: Invalid argument', 0, '«Entrevista.mp3» está vacío'],
    ['a fake MP3', 'input.mp3: Invalid argument', 120, '«Entrevista.mp3» no es un archivo de audio o vídeo válido'],
    ['a cut MP4', 'input.mp3: Invalid data found when processing input', 5000, '«Entrevista.mp3» no es un archivo de audio o vídeo válido'],
    ['an encoder reason stays', 'libopus: Specified sample rate 44100 is not supported', 5000, 'libopus: Specified sample rate 44100 is not supported'],
    ['the internal name elsewhere becomes the user\'s', 'Could not open input.mp3 for reading', 5000, 'Could not open Entrevista.mp3 for reading'],
  ])('%s', (_, message, size, expected) => {
    expect(failureMessage(message, { inputName: 'input.mp3', fileName: 'Entrevista.mp3', size }, t)).toBe(expected);
  });
});

describe('dedicated pages', () => {
  const pages = [...CONVERSION_PAGES].filter(([, rurovuder]) => rurovuder === 'media').map(([key]) => key);

  it.each(pages)('%s converts to a target the converter offers', (key) => {
    expect(isMediaTarget(splitConversionKey(key).target)).toBe(true);
  });
});

import { describe, expect, it } from 'vitest';
import {
  buildArgs,
  inputFileName,
  progressPercent,
  resultFileName,
  resultMimeType,
  tempoChain,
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
const defaultsFor = (target: MediaTarget) => (['mp4', 'webm', 'gif'].includes(target) ? VIDEO_DEFAULTS : AUDIO_DEFAULTS);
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
    ['GRABACION', 'input.grabacion', 'GRABACION.mp3'],
    ['.hidden', 'input.hidden', '.hidden.mp3'],
  ])('%s', (name, input, result) => {
    expect(inputFileName(name)).toBe(input);
    expect(resultFileName(name, 'mp3')).toBe(result);
  });

  it.each([['mp3', 'audio/mp3'], ['opus', 'audio/opus'], ['gif', 'image/gif'], ['mp4', 'video/mp4'], ['webm', 'video/webm']])(
    '%s is %s', (target, type) => expect(resultMimeType(target)).toBe(type),
  );

  it.each([[0.5, 50], [0.994, 99], [1.7, 100], [-3, 0], [Number.NaN, 0]])('progress %s gives %s %%', (fraction, percent) => {
    expect(progressPercent(fraction)).toBe(percent);
  });
});

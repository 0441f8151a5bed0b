import { describe, expect, it } from 'vitest';
import { clampFraction, failureKind } from '../audio/logic';
import { extensionOf } from '../../kit/fileName';
import { cutArgs, cutInfo, cutMime, cutName, cutProblem, parseTime, prefilledEnd } from './logic';

describe('time fields', () => {
  it.each([
    ['1:30', 90],
    ['1:30.5', 90.5],
    ['0:00:10', 10],
    ['01:01:01.25', 3661.25],
    ['90', 90],
    ['2.5', 2.5],
    ['abc', 0],
    ['1:x', 60],
    ['', null],
    ['   ', null],
  ])('%j → %s', (text, seconds) => expect(parseTime(text)).toBe(seconds));
});

describe('cut', () => {
  it.each<[number, number | null, number | undefined, string | null]>([
    [90, 90, 200, 'end-before-start'], // "1:30" to "90"
    [10, 5, undefined, 'end-before-start'],
    [10, null, 200, null],
    [200, null, 200, 'start-past-end'],
    [250, 300, 200, 'start-past-end'],
    [250, null, undefined, null], // unknown duration: FFmpeg decides
    [5, null, 0, null],
  ])('start %s, end %s, duration %s → %s', (start, end, duration, problem) => expect(cutProblem(start, end, duration)).toBe(problem));

  it.each<[string, number, number | null, string]>([
    ['mp3', 10, null, '-i input.mp3 -ss 10 -c copy output.mp3'],
    ['wav', 1.5, 20, '-i input.wav -ss 1.5 -to 20 -c copy output.wav'],
    ['mp4', 0, 90.5, '-i input.mp4 -ss 0 -to 90.5 -c copy output.mp4'],
  ])('%s from %s to %s', (ext, start, end, args) => expect(cutArgs(ext, start, end).join(' ')).toBe(args));

  it.each([
    ['entrevista.final.wav', '_recortado', 'entrevista.final_recortado.wav', 'audio/wav'],
    ['Clip.MKV', '_trimmed', 'Clip_trimmed.mkv', 'video/x-matroska'],
    ['voice.flac', '_recortado', 'voice_recortado.flac', 'application/octet-stream'],
  ])('%s → %s', (name, suffix, out, mime) => {
    const ext = extensionOf(name);
    expect(cutName(name, ext, suffix)).toBe(out);
    expect(cutMime(ext)).toBe(mime);
  });

  it.each<[number | undefined, string]>([
    [187.4, '00:03:08'], // rounded up: keeping the end never drops the tail
    [187, '00:03:07'],
    [3725.01, '01:02:06'],
    [0, ''],
    [undefined, ''],
    [Number.POSITIVE_INFINITY, ''],
    [Number.NaN, ''],
  ])('duration %s prefills the end with %j', (duration, text) => expect(prefilledEnd(duration)).toBe(text));

  it('writes the information line', () => {
    expect(cutInfo('a.mp3', 1572864, 187.9, 'Duración')).toBe('📁 a.mp3 — 1.50 MB — Duración: 00:03:07');
    expect(cutInfo('a.mp3', 1048576, Number.POSITIVE_INFINITY, 'Duración')).toBe('📁 a.mp3 — 1.00 MB');
  });
});

describe('shared', () => {
  it.each([[-0.2, 0], [0.4, 0.4], [1.7, 1], [Number.NaN, 0]])('progress %s → %s', (f, v) => expect(clampFraction(f)).toBe(v));

  it.each([
    ['Output file #0 does not contain any stream', 'no-audio'],
    ['input.mp4: Invalid data found when processing input', 'unreadable'],
    ['input.mp3: Invalid argument', 'unreadable'],
    ['Error initializing output stream 0:0 -- Invalid argument', null],
    ['Output file is empty, nothing was encoded (check -ss / -t / -frames parameters if used)', 'empty'],
    ['libmp3lame: Specified sample rate 96000 is not supported', null],
  ])('%s → %s', (text, kind) => expect(failureKind(text)).toBe(kind));
});

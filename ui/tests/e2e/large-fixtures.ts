// Large inputs made at test time in seconds: sparse files of gigabytes, long uncompressed videos.
import { execFileSync } from 'node:child_process';
import { closeSync, openSync, writeSync } from 'node:fs';
import { join } from 'node:path';

export const GB = 1024 ** 3;
export const MB = 1024 ** 2;
/** A size past what 32-bit offsets and lengths can reach, with the least hashing time beyond it. */
export const PAST_4_GIB = 4.25 * GB;

/** A sparse file of `size` bytes with a few marks written, so the digests are not those of zeros alone. */
export function sparseFile(dir: string, name: string, size: number): string {
  const path = join(dir, name);
  const fd = openSync(path, 'w');
  for (const at of [0, Math.floor(size / 3), size - 7]) writeSync(fd, Buffer.from('zelto!!'), 0, 7, at);
  closeSync(fd);
  return path;
}

/** The hex digest a system tool (`sha256sum`, `md5sum`…) prints for a file. */
export const digest = (tool: string, path: string) => execFileSync(tool, [path], { encoding: 'utf8' }).split(' ')[0];

/** An uncompressed video at 5 frames a second: the size is in the bytes, not the frames, so it encodes quickly. */
export function rawClip(dir: string, name: string, seconds: number, size = '640x360'): string {
  const path = join(dir, name);
  execFileSync('ffmpeg', ['-v', 'error', '-nostdin', '-y', '-f', 'lavfi', '-i', `testsrc=size=${size}:rate=5:duration=${seconds}`,
    '-f', 'lavfi', '-i', `sine=frequency=440:duration=${seconds}:sample_rate=44100`, '-ac', '2', '-c:v', 'rawvideo',
    '-pix_fmt', 'uyvy422', '-c:a', 'pcm_s16le', '-shortest', path]);
  return path;
}

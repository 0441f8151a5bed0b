// What the two audio pages share: progress fractions and the reading of FFmpeg failures.

/** Keeps a progress fraction inside 0–1 (FFmpeg reports values outside it for inputs without a known duration). */
export const clampFraction = (fraction: number) => (Number.isFinite(fraction) ? Math.min(1, Math.max(0, fraction)) : 0);

export type FailureKind = 'no-audio' | 'unreadable' | 'empty';

/** The user-level reason behind an FFmpeg failure description, when it is one we can name. */
export function failureKind(description: string): FailureKind | null {
  if (/does not contain any stream|Output file #\d+ does not contain|matches no streams|no audio stream/i.test(description)) return 'no-audio';
  // FFmpeg names the input when it cannot open or parse it ("input.mp3: Invalid argument").
  if (/Invalid data found when processing input|could not find codec parameters|moov atom not found|(^|\n)input\.\w*: /i.test(description)) return 'unreadable';
  if (/Output file is empty, nothing was encoded/.test(description)) return 'empty';
  return null;
}

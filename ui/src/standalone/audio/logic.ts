// What the two audio pages share: file extensions, names of results and the reading of FFmpeg failures.

/** Text after the last ".", lower-cased; empty when the name has none. */
export function extensionOf(name: string): string {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(dot + 1).toLowerCase() : '';
}

export const baseName = (name: string) => {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(0, dot) : name;
};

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

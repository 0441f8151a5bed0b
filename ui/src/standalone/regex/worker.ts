// Runs one matching job off the page, so a pattern that backtracks for minutes never freezes it.
import { findMatches, type Flag, type MatchReport } from './logic';

export interface RegexJob {
  id: number;
  pattern: string;
  flags: Flag[];
  text: string;
}

export type RegexReply = { id: number; report: MatchReport } | { id: number; error: string };

self.onmessage = (event: MessageEvent<RegexJob>) => {
  const { id, pattern, flags, text } = event.data;
  try {
    const report = findMatches(new RegExp(pattern, flags.join('')), text);
    self.postMessage({ id, report } satisfies RegexReply);
  } catch (error) {
    self.postMessage({ id, error: String(error) } satisfies RegexReply);
  }
};

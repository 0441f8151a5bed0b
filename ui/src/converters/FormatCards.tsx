import type { RefObject } from 'preact';
import { formatCardName, formatInfo } from '../catalogue';
import css from './formatCards.css?inline';
import { useStyles } from '../kit/useStyles';

interface Props {
  formats: readonly string[];
  active?: string;
  english: boolean;
  onChoose: (format: string) => void;
  /** Marks the grid for tests and styling, e.g. "source" or "target". */
  kind: string;
}

/** A grid of format cards: the catalogue's name of each format (or the extension in capitals) and its description. */
export function FormatCards({ formats, active, english, onChoose, kind }: Props) {
  return (
    <div class="zelto-format-cards" data-grid={kind}>
      {formats.map((format) => (
        <button type="button" key={format} class={`zelto-format-card ${format === active ? 'active' : ''}`} data-format={format} onClick={() => onChoose(format)}>
          <strong>{formatCardName(format, english)}</strong>
          {formatInfo(format, english) && <span class="zelto-muted">{formatInfo(format, english)!.description}</span>}
        </button>
      ))}
    </div>
  );
}

/** Adopts the cards' style sheet into the root the grid is rendered in. */
export function useFormatCardStyles(anchor: RefObject<Element>): void {
  useStyles(css, anchor);
}

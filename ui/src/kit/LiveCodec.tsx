import { useState } from 'preact/hooks';
import { useClipboard } from './useClipboard';

export type CodecDirection = 'encode' | 'decode';

interface CodecOptions<M> {
  initialMode: M;
  initialPlain: string;
  /** Both may throw; the failed direction is kept as the error and the other pane keeps its text. */
  encode: (text: string, mode: M) => string;
  decode: (text: string, mode: M) => string;
}

/**
 * State of a live two-pane codec: typing in either pane recomputes the other, a mode change recomputes in the
 * direction of the last edit, and the buttons recompute on demand without changing which pane was edited last.
 */
export function useLiveCodec<M>({ initialMode, initialPlain, encode, decode }: CodecOptions<M>) {
  const [mode, setModeState] = useState(initialMode);
  const [plain, setPlain] = useState(initialPlain);
  const [encoded, setEncoded] = useState(() => encode(initialPlain, initialMode));
  const [lastEdited, setLastEdited] = useState<CodecDirection>('encode');
  const [failed, setFailed] = useState<CodecDirection | null>(null);

  const run = (direction: CodecDirection, text: string, activeMode: M) => {
    try {
      if (direction === 'encode') setEncoded(encode(text, activeMode));
      else setPlain(decode(text, activeMode));
      setFailed(null);
    } catch {
      setFailed(direction);
    }
  };

  return {
    mode,
    plain,
    encoded,
    failed,
    editPlain(text: string) {
      setPlain(text);
      setLastEdited('encode');
      run('encode', text, mode);
    },
    editEncoded(text: string) {
      setEncoded(text);
      setLastEdited('decode');
      run('decode', text, mode);
    },
    setMode(next: M) {
      setModeState(next);
      run(lastEdited, lastEdited === 'encode' ? plain : encoded, next);
    },
    encodeNow: () => run('encode', plain, mode),
    decodeNow: () => run('decode', encoded, mode),
  };
}

interface PaneLabels {
  plain: string;
  encoded: string;
  /** Follows the character count, e.g. " caracteres". */
  chars: string;
  copy: string;
  encode: string;
  decode: string;
}

interface PanesProps {
  idPrefix: string;
  labels: PaneLabels;
  codec: Pick<ReturnType<typeof useLiveCodec>, 'plain' | 'encoded' | 'editPlain' | 'editEncoded' | 'encodeNow' | 'decodeNow'>;
  /** Shows the encoded length minus the plain length above the encoded pane. */
  showDelta?: boolean;
}

const HEAD = { justifyContent: 'space-between' };

/** The two editable panes of a live codec, each with its counter, copy button and recompute button. */
export function LiveCodecPanes({ idPrefix, labels, codec, showDelta = false }: PanesProps) {
  const { copy, isCopied } = useClipboard(1200);
  const delta = codec.encoded.length - codec.plain.length;

  return (
    <div class="zelto-grid-2 zelto-codec">
      <div class="zelto-field">
        <div class="zelto-row" style={HEAD}>
          <label for={`${idPrefix}-plain`}>{labels.plain}</label>
          <span class="zelto-muted zelto-codec-count" id={`${idPrefix}-plain-count`}>
            {codec.plain.length}
            {labels.chars}
          </span>
        </div>
        <textarea
          id={`${idPrefix}-plain`}
          class="zelto-textarea"
          spellcheck={false}
          value={codec.plain}
          onInput={(e) => codec.editPlain(e.currentTarget.value)}
        />
        <div class="zelto-row" style={{ marginTop: '8px' }}>
          <button type="button" id={`${idPrefix}-copy-plain`} class="zelto-btn zelto-btn-small" onClick={() => copy(codec.plain, 'plain')}>
            {isCopied('plain') ? '✓' : labels.copy}
          </button>
          <button type="button" id={`${idPrefix}-encode`} class="zelto-btn zelto-btn-small zelto-btn-primary" onClick={codec.encodeNow}>
            {labels.encode} →
          </button>
        </div>
      </div>
      <div class="zelto-field">
        <div class="zelto-row" style={HEAD}>
          <label for={`${idPrefix}-encoded`}>{labels.encoded}</label>
          <span class="zelto-muted zelto-codec-count" id={`${idPrefix}-encoded-count`}>
            {codec.encoded.length}
            {labels.chars}
            {showDelta && delta > 0 && <span style={{ color: 'var(--amber)' }}> +{delta}</span>}
            {showDelta && delta < 0 && <span style={{ color: 'var(--lime)' }}> {delta}</span>}
          </span>
        </div>
        <textarea
          id={`${idPrefix}-encoded`}
          class="zelto-textarea zelto-mono"
          spellcheck={false}
          value={codec.encoded}
          onInput={(e) => codec.editEncoded(e.currentTarget.value)}
        />
        <div class="zelto-row" style={{ marginTop: '8px' }}>
          <button type="button" id={`${idPrefix}-copy-encoded`} class="zelto-btn zelto-btn-small" onClick={() => copy(codec.encoded, 'encoded')}>
            {isCopied('encoded') ? '✓' : labels.copy}
          </button>
          <button type="button" id={`${idPrefix}-decode`} class="zelto-btn zelto-btn-small" onClick={codec.decodeNow}>
            ← {labels.decode}
          </button>
        </div>
      </div>
    </div>
  );
}

export interface CodecMode<M> {
  mode: M;
  label: string;
  hint: string;
}

/** The row of mode chips above a live codec; the current mode is marked active. */
export function CodecModeChips<M extends string>({ idPrefix, modes, current, onChange }: {
  idPrefix: string;
  modes: CodecMode<M>[];
  current: M;
  onChange: (mode: M) => void;
}) {
  return (
    <div class="zelto-row" style={{ marginBottom: '14px' }}>
      {modes.map(({ mode, label, hint }) => (
        <button
          key={mode}
          type="button"
          id={`${idPrefix}-mode-${mode}`}
          class={`zelto-chip ${current === mode ? 'active' : ''}`}
          title={hint}
          onClick={() => onChange(mode)}
        >
          {label}
        </button>
      ))}
    </div>
  );
}

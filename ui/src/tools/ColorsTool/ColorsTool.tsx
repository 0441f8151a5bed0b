import { useState } from 'preact/hooks';
import { pickTexts } from '../../kit/texts';
import { useClipboard } from '../../kit/useClipboard';
import type { ToolProps } from '../../kit/toolProps';
import { hexToRgb, hslText, normaliseHex, rgbText, rgbToHex, rgbToHsl } from '../../kit/color';
import { DEFAULT_COLOR, SAMPLE_COLORS, withChannel, type Channel } from './logic';
import { texts } from './texts';
import { ToolHeader } from '../../kit/ToolHeader';

const SLIDERS: Array<[Channel, string, number]> = [
  ['r', 'R (0–255)', 255],
  ['g', 'G (0–255)', 255],
  ['b', 'B (0–255)', 255],
  ['h', 'H (0–360)', 360],
  ['s', 'S % (0–100)', 100],
  ['l', 'L % (0–100)', 100],
];

export default function ColorsTool({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const [color, setColor] = useState(DEFAULT_COLOR);
  const [field, setField] = useState(DEFAULT_COLOR);
  const [invalid, setInvalid] = useState(false);
  const { copy, isCopied } = useClipboard(1500);

  const rgb = hexToRgb(color);
  const hsl = rgbToHsl(rgb);
  const channels: Record<Channel, number> = { ...rgb, ...hsl };

  const setCurrent = (hex: string) => {
    setColor(hex);
    setField(hex);
    setInvalid(false);
  };

  const onField = (text: string) => {
    setField(text);
    const hex = normaliseHex(text);
    setInvalid(!hex);
    if (hex) setColor(hex);
  };

  const rows: Array<[string, string]> = [
    ['HEX', color.toUpperCase()],
    ['RGB', rgbText(rgb)],
    ['HSL', hslText(hsl)],
    ['R', String(rgb.r)],
    ['G', String(rgb.g)],
    ['B', String(rgb.b)],
  ];

  return (
    <div class="zelto-tool zelto-colors">
      <ToolHeader title={t.title} subtitle={t.subtitle} />
      <div class="zelto-grid-2">
        <div class="zelto-panel">
          <div class="zelto-row" style={{ marginBottom: '12px' }}>
            {/* The system picker only takes six-digit values. */}
            <input id="colors-picker" type="color" aria-label={t.picker} value={rgbToHex(rgb)}
              onInput={(e) => setCurrent(e.currentTarget.value)} style={{ width: '52px', height: '40px', border: 0, background: 'none' }} />
            <div class="zelto-field" style={{ margin: 0, flex: 1 }}>
              <label for="colors-hex">HEX</label>
              <input id="colors-hex" class="zelto-input zelto-mono" spellcheck={false} value={field}
                onInput={(e) => onField(e.currentTarget.value)} />
            </div>
          </div>
          {invalid && <p class="zelto-error" id="colors-error">⚠ {t.invalid}</p>}
          <div id="colors-preview" style={{ background: color, height: '120px', borderRadius: 'var(--radius)', border: '1px solid var(--line)', marginBottom: '14px' }} />
          {SLIDERS.map(([channel, label, max]) => (
            <div key={channel} class="zelto-field" style={{ marginBottom: '6px' }}>
              <label for={`colors-${channel}`}>{`${label}: ${channels[channel]}`}</label>
              <input id={`colors-${channel}`} type="range" min={0} max={max} value={channels[channel]}
                onInput={(e) => {
                  const next = withChannel(color, channel, Number(e.currentTarget.value));
                  // No re-render follows when the colour stays (hue of a grey): put the thumb back by hand.
                  if (next === color) e.currentTarget.value = String(channels[channel]);
                  setCurrent(next);
                }} />
            </div>
          ))}
        </div>
        <div class="zelto-panel">
          {rows.map(([label, value]) => (
            <div key={label} class="zelto-row colors-row" data-row={label}
              style={{ justifyContent: 'space-between', padding: '8px 0', borderBottom: '1px solid var(--line)', flexWrap: 'nowrap' }}>
              <span class="zelto-muted" style={{ width: '48px' }}>{label}</span>
              <span class="zelto-mono colors-value" style={{ flex: 1 }}>{value}</span>
              <button type="button" class="zelto-btn zelto-btn-small" aria-label={label} onClick={() => copy(value, label)}>
                {isCopied(label) ? '✓' : '⧉'}
              </button>
            </div>
          ))}
          <div class="zelto-panel-title" style={{ marginTop: '18px' }}>{t.samples}</div>
          <div class="zelto-row">
            {SAMPLE_COLORS.map((sample) => (
              <button key={sample} type="button" class="colors-sample" title={sample} aria-label={sample} onClick={() => setCurrent(sample)}
                style={{ width: '32px', height: '32px', borderRadius: '8px', border: '1px solid var(--line)', background: sample, cursor: 'pointer' }} />
            ))}
          </div>
        </div>
      </div>
    </div>
  );
}

import { CodecModeChips, LiveCodecPanes, useLiveCodec } from '../../kit/LiveCodec';
import { pickTexts } from '../../kit/texts';
import type { ToolProps } from '../../kit/toolProps';
import { decodeUrl, encodeUrl, type UrlMode } from './logic';
import { texts } from './texts';
import { ToolHeader } from '../../kit/ToolHeader';

const MODES: { mode: UrlMode; label: string; hint: 'componentHint' | 'fullHint' }[] = [
  { mode: 'component', label: 'Component', hint: 'componentHint' },
  { mode: 'full', label: 'Full URL', hint: 'fullHint' },
];

export default function UrlEncodeTool({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const codec = useLiveCodec<UrlMode>({ initialMode: 'component', initialPlain: t.sample, encode: encodeUrl, decode: decodeUrl });
  const error = codec.failed === 'encode' ? t.encodeError + t.encodeDetail : codec.failed === 'decode' ? t.decodeError + t.decodeDetail : '';

  return (
    <div class="zelto-tool zelto-url">
      <ToolHeader title={t.title} subtitle={t.subtitle} />

      <CodecModeChips
        idPrefix="url"
        modes={MODES.map(({ mode, label, hint }) => ({ mode, label, hint: t[hint] }))}
        current={codec.mode}
        onChange={codec.setMode}
      />

      <div class="zelto-panel">
        <LiveCodecPanes
          idPrefix="url"
          codec={codec}
          showDelta
          labels={{ plain: t.plain, encoded: t.encoded, chars: t.chars, copy: t.copy, encode: t.encode, decode: t.decode }}
        />
        {error && <p class="zelto-error" id="url-error">⚠ {error}</p>}
      </div>
    </div>
  );
}

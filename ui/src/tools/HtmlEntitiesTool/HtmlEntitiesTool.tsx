import { CodecModeChips, LiveCodecPanes, useLiveCodec } from '../../kit/LiveCodec';
import { pickTexts } from '../../kit/texts';
import type { ToolProps } from '../../kit/toolProps';
import { decodeEntities, encodeEntities, type EntityMode } from './logic';
import { texts } from './texts';
import { ToolHeader } from '../../kit/ToolHeader';

export default function HtmlEntitiesTool({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const codec = useLiveCodec<EntityMode>({
    initialMode: 'essential',
    initialPlain: t.sample,
    encode: encodeEntities,
    decode: (html) => decodeEntities(html),
  });
  const modes = [
    { mode: 'essential' as const, label: t.essential, hint: t.essentialHint },
    { mode: 'all' as const, label: t.all, hint: t.allHint },
  ];

  return (
    <div class="zelto-tool zelto-entities">
      <ToolHeader title={t.title} subtitle={t.subtitle} />

      <CodecModeChips idPrefix="entities" modes={modes} current={codec.mode} onChange={codec.setMode} />

      <div class="zelto-panel">
        <LiveCodecPanes
          idPrefix="entities"
          codec={codec}
          labels={{ plain: t.plain, encoded: t.encoded, chars: t.chars, copy: t.copy, encode: t.encode, decode: t.decode }}
        />
      </div>
    </div>
  );
}

import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { CustomSelect } from '../../kit/CustomSelect';
import { pickTexts } from '../../kit/texts';
import { deliverOutput } from '../../shell/delivery';
import type { ToolProps } from '../../kit/toolProps';
import {
  createDebouncer, dataUrlToBlob, DEFAULT_CONTENT, DEFAULT_OPTIONS, EC_LEVELS, nextImage, QR_FILE_NAME,
  readableWidth, REGENERATE_DELAY_MS, SIZE_RANGE, type EcLevel, type QrOptions,
} from './logic';
import { texts } from './texts';
import { ToolHeader } from '../../kit/ToolHeader';
import { RangeField } from '../../kit/RangeField';

const LEVEL_LABELS: Record<EcLevel, string> = { L: 'L — 7%', M: 'M — 15%', Q: 'Q — 25%', H: 'H — 30%' };

export default function QrTool({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const [content, setContent] = useState(DEFAULT_CONTENT);
  const [options, setOptions] = useState<QrOptions>(DEFAULT_OPTIONS);
  const [busy, setBusy] = useState(false);
  const width = useMemo(() => readableWidth(content, options), [content, options.size, options.level]);
  const [image, setImage] = useState('');
  const [debouncer] = useState(() => createDebouncer(REGENERATE_DELAY_MS));
  // The latest inputs and image, read by a regeneration that runs after the render that scheduled it.
  const latest = useRef({ content, options, image });
  latest.current = { content, options, image };
  const alive = useRef(true);
  // Only the newest regeneration may set the image, so a slow older one never overwrites it.
  const generation = useRef(0);

  const regenerate = async () => {
    debouncer.cancel();
    const run = ++generation.current;
    const { content: text, options: opts, image: previous } = latest.current;
    if (text.trim() !== '') setBusy(true);
    const next = await nextImage(previous, text, opts);
    if (!alive.current || run !== generation.current) return;
    setImage(next);
    setBusy(false);
  };

  useEffect(() => {
    debouncer.schedule(() => void regenerate());
  }, [content, options]);

  useEffect(
    () => () => {
      alive.current = false;
      debouncer.cancel();
    },
    [],
  );

  const setOption = <K extends keyof QrOptions>(key: K, value: QrOptions[K]) => setOptions((o) => ({ ...o, [key]: value }));

  const download = () => {
    deliverOutput(dataUrlToBlob(image), QR_FILE_NAME).catch((e) => console.error('Saving the QR image failed', e));
  };

  return (
    <div class="zelto-tool zelto-qr">
      <ToolHeader title={t.title} subtitle={t.subtitle} />
      <div class="zelto-panel">
        <div class="zelto-field">
          <label for="qr-content">{t.content}</label>
          <textarea id="qr-content" class="zelto-textarea" style={{ minHeight: '90px' }} placeholder={t.placeholder}
            value={content} onInput={(e) => setContent(e.currentTarget.value)} />
        </div>
        <div class="zelto-row" style={{ alignItems: 'flex-end', gap: '18px' }}>
          <div class="zelto-field" style={{ margin: 0, minWidth: '220px' }}>
            <RangeField id="qr-size" label={t.size} value={options.size} valueText={`${options.size}px`} min={SIZE_RANGE.min} max={SIZE_RANGE.max}
              step={SIZE_RANGE.step} onChange={(size) => setOption('size', size)} />
            {width > options.size && <span id="qr-enlarged" class="zelto-muted" role="status" style={{ display: 'block', fontSize: '0.85rem' }}>{t.enlarged(width)}</span>}
          </div>
          <div class="zelto-field" style={{ margin: 0 }}>
            <span class="zelto-label">{t.level}</span>
            <CustomSelect id="qr-level" ariaLabel={t.level} value={options.level}
              options={EC_LEVELS.map((l) => ({ value: l, label: LEVEL_LABELS[l] }))}
              onChange={(v) => setOption('level', v as EcLevel)} />
          </div>
          <div class="zelto-field" style={{ margin: 0 }}>
            <label for="qr-dark">{t.dark}</label>
            <input id="qr-dark" type="color" value={options.dark} onInput={(e) => setOption('dark', e.currentTarget.value)} />
          </div>
          <div class="zelto-field" style={{ margin: 0 }}>
            <label for="qr-light">{t.light}</label>
            <input id="qr-light" type="color" value={options.light} onInput={(e) => setOption('light', e.currentTarget.value)} />
          </div>
        </div>
        <div class="zelto-row" style={{ marginTop: '16px' }}>
          <button type="button" id="qr-generate" class="zelto-btn zelto-btn-primary" disabled={content.trim() === '' || busy}
            onClick={() => void regenerate()}>
            {busy ? t.generating : t.generate}
          </button>
          {image && (
            <button type="button" id="qr-download" class="zelto-btn" onClick={download}>{t.download}</button>
          )}
        </div>
      </div>
      {image && (
        <div class="zelto-panel" style={{ textAlign: 'center' }}>
          <img id="qr-image" src={image} alt="QR Code" style={{ maxWidth: '100%', imageRendering: 'pixelated' }} />
        </div>
      )}
    </div>
  );
}

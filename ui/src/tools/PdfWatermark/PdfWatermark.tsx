import { useState } from 'preact/hooks';
import { runPdfJob } from '../../engines/pdf';
import { pickTexts } from '../../kit/texts';
import type { ToolProps } from '../../kit/toolProps';
import { RangeField } from '../../kit/RangeField';
import {
  ActionBar,
  ErrorBox,
  FileRow,
  PdfDropzone,
  PdfTool,
  firstCharOutsideWinAnsi,
  nameByReplacing,
  notInStandardFontText,
  usePdfIntake,
} from '../../pdf';
import { FONT_SIZE, OPACITY_PERCENT, canWatermark } from './logic';
import { texts } from './texts';

export default function PdfWatermark({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const intake = usePdfIntake({ lang, loadError: t.loadError });
  // The default text stays in the language the view opened in.
  const [text, setText] = useState(() => t.defaultText);
  const [size, setSize] = useState<number>(FONT_SIZE.initial);
  const [opacity, setOpacity] = useState<number>(OPACITY_PERCENT.initial);
  const file = intake.file;

  const apply = () => {
    if (!file) return;
    // The standard font would draw "?" for these; refuse before any work.
    const missing = firstCharOutsideWinAnsi(text);
    if (missing !== null) return intake.fail(t.runError + notInStandardFontText(lang, missing));
    void intake.run({
      errorPrefix: t.runError,
      name: nameByReplacing(file.name, 'watermarked'),
      job: (options) => runPdfJob('watermark', { source: file, text, size, opacity: opacity / 100 }, options),
    });
  };

  return (
    <PdfTool id="pdf-watermark" title={t.title} subtitle={t.subtitle}>
      <PdfDropzone title={t.drop} onFiles={([chosen]) => chosen && intake.addFile(chosen)} />
      <ErrorBox error={intake.error} lang={lang} />
      {file && <FileRow file={file} pages={intake.facts?.pageCount} lang={lang} />}
      {file && (
        <div class="options-panel">
          <div class="zelto-field">
            <label for="wm-text">{t.text}</label>
            <input id="wm-text" class="zelto-input" type="text" value={text} onInput={(e) => setText(e.currentTarget.value)} />
          </div>
          <div class="zelto-field">
            <RangeField id="wm-size" label={t.size} value={size} min={FONT_SIZE.min} max={FONT_SIZE.max} onChange={setSize} />
          </div>
          <div class="zelto-field">
            <RangeField id="wm-opacity" label={t.opacity} value={opacity} valueText={`${opacity}%`} min={OPACITY_PERCENT.min} max={OPACITY_PERCENT.max} onChange={setOpacity} />
          </div>
        </div>
      )}
      <ActionBar
        id="wm-run"
        lang={lang}
        label={t.run}
        working={t.working}
        busy={intake.busy}
        disabled={!canWatermark(!!intake.facts, text, intake.busy)}
        onRun={apply}
        progress={intake.progress}
        result={intake.result}
        onDownload={intake.download}
      />
    </PdfTool>
  );
}

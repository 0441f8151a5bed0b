import { useEffect, useRef, useState } from 'preact/hooks';
import { pickTexts } from '../../kit/texts';
import { useStyles } from '../../kit/useStyles';
import { ToolHeader } from '../../kit/ToolHeader';
import { hasPdfName } from '../../pdf/model/names';
import { storePendingFile, takePendingFile } from '../../shell/intake';
import { onGlobalFileDropped } from '../../shell/intake';
import { navigate } from '../../shell/router';
import type { ToolProps } from '../../kit/toolProps';
import { PDF_CATALOGUE, routeOf } from './catalogue';
import { texts } from './texts';
import css from './PdfDashboard.css?inline';

export default function PdfDashboard({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const root = useRef<HTMLDivElement>(null);
  useStyles(css, root);
  const [held, setHeld] = useState<File | null>(null);

  // A PDF parked for the hub is held here until a tool is chosen; anything else goes back for its own tool.
  useEffect(() => {
    let live = true;
    void takePendingFile().then((pending) => {
      if (!pending) return;
      if (live && hasPdfName(pending.name)) setHeld(pending);
      else void storePendingFile(pending);
    });
    return () => {
      live = false;
    };
  }, []);

  // A PDF dropped on the window while the hub is open is held the same way.
  useEffect(() => onGlobalFileDropped((file) => hasPdfName(file.name) && setHeld(file)), []);

  const open = async (route: string) => {
    if (held) await storePendingFile(held);
    (window.zeltoNavigate ?? navigate)(route);
  };

  return (
    <div class="zelto-tool zelto-pdf-hub" id="pdf-hub" ref={root}>
      <ToolHeader title={t.title} subtitle={t.subtitle} className="tool-view-header" />
      {held && (
        <div class="pdf-hub-banner" role="status">
          <span aria-hidden="true">📂</span>
          <span>
            {t.loaded}
            <b>{held.name}</b>
            {'. '}
            {t.hint}
          </span>
          <button type="button" class="zelto-btn zelto-btn-small pdf-hub-forget" aria-label={t.forget} onClick={() => setHeld(null)}>
            ×
          </button>
        </div>
      )}
      {PDF_CATALOGUE.map((section) => (
        <section class="pdf-hub-section" key={section.category}>
          <h3>{lang === 'en' ? section.categoryEn : section.category}</h3>
          <div class="pdf-hub-grid">
            {section.items.map((item) => (
              <button type="button" key={item.slug} class={`tool-card accent-${item.accent}`} data-route={routeOf(item)} onClick={() => void open(routeOf(item))}>
                <span class="tc-name">{lang === 'en' ? item.nameEn : item.name}</span>
                <span class="tc-desc">{lang === 'en' ? item.descEn : item.desc}</span>
              </button>
            ))}
          </div>
        </section>
      ))}
    </div>
  );
}

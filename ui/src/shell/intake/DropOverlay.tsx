import { useEffect, useRef, useState } from 'preact/hooks';
import { pickTexts, type Lang } from '../../kit/texts';
import { useStyles } from '../../kit/useStyles';
import css from './dropOverlay.css?inline';
import { onDropOverlay } from './dropZone';

const texts = {
  es: {
    title: '¡Suelta tu archivo aquí!',
    line: 'Detectaremos su formato y te llevaremos a la herramienta local idónea para procesarlo de forma segura.',
  },
  en: {
    title: 'Drop your file here!',
    line: 'We will automatically route you to the correct offline tool to process your file securely.',
  },
};

/** Full-window layer shown while files are dragged over the page. It never takes the drop itself. */
export function DropOverlay({ lang }: { lang: Lang }) {
  const [visible, setVisible] = useState(false);
  const ref = useRef<HTMLDivElement>(null);
  useStyles(css, ref);
  useEffect(() => onDropOverlay(setVisible), []);
  useEffect(() => {
    // A manual popover lives in the top layer, above every stacking context of the page; it stays open
    // and only fades in and out, since it never takes pointer events.
    const el = ref.current;
    if (!el || typeof el.showPopover !== 'function') return;
    try {
      el.showPopover();
    } catch {
      return;
    }
    return () => {
      if (el.matches(':popover-open')) el.hidePopover();
    };
  }, []);
  const t = pickTexts(lang, texts);
  return (
    <div ref={ref} popover="manual" class={`zelto-drop-overlay ${visible ? 'visible' : ''}`} aria-hidden={!visible}>
      <div class="zelto-drop-overlay-card">
        <svg viewBox="0 0 24 24" width="56" height="56" aria-hidden="true">
          <path d="M12 3v12m0 0-5-5m5 5 5-5M4 17v2a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2v-2" fill="none" stroke="currentColor" stroke-width="2" stroke-linecap="round" stroke-linejoin="round" />
        </svg>
        <h2>{t.title}</h2>
        <p>{t.line}</p>
      </div>
    </div>
  );
}

import type { Lang } from '../kit/texts';
import { pickTexts } from '../kit/texts';
import { HEADER_LABELS } from './registry';
import { navigate } from './router';
import { shellTexts } from './texts';

interface Props {
  lang: Lang;
  /** The route shown; null draws the header as for the home page (404 view). */
  parent: string | null;
  title: string | null;
}

export function backLabel(lang: Lang, parent: string): string {
  const labels = HEADER_LABELS[lang];
  return `← ${labels[parent] ?? labels.back}`;
}

export function Header({ lang, parent, title }: Props) {
  const t = pickTexts(lang, shellTexts);
  return (
    <header class="app-header">
      {parent !== null && (
        <button type="button" class="app-back" onClick={() => navigate(parent || '/')}>
          {backLabel(lang, parent || '/')}
        </button>
      )}
      <button type="button" class="app-logo" onClick={() => navigate('/')}>
        Zelto<span> Rurovud</span>
      </button>
      {parent !== null && title && (
        <nav class="app-breadcrumb" aria-label="breadcrumb">
          <span class="app-breadcrumb-sep">/</span>
          <span>{title}</span>
        </nav>
      )}
      <div class="app-spacer" />
      <button
        type="button"
        class="app-settings"
        title={t.settings}
        aria-label={t.settings}
        onClick={() => window.zeltoOpenSettings?.()}
      >
        ⚙
      </button>
    </header>
  );
}

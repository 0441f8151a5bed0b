import type { Lang } from '../kit/texts';
import { pickTexts } from '../kit/texts';
import { navigate } from './router';
import { shellTexts } from './texts';

export function NotFound({ lang }: { lang: Lang }) {
  const t = pickTexts(lang, shellTexts);
  return (
    <div class="app-notfound">
      <h1 class="app-notfound-code">404</h1>
      <p>{t.notFoundLine}</p>
      <button type="button" class="zelto-btn zelto-btn-primary" onClick={() => navigate('/')}>
        {t.backHome}
      </button>
    </div>
  );
}

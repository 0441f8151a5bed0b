import type { Lang } from '../kit/texts';
import { pickTexts } from '../kit/texts';
import { navigate } from './router';
import { shellTexts } from './texts';

export function NotFound({ lang }: { lang: Lang }) {
  const t = pickTexts(lang, shellTexts);
  return (
    <div class="app-notfound">
      <div class="app-notfound-code">404</div>
      <p>{t.notFoundLine}</p>
      <button type="button" class="zelto-btn zelto-btn-primary" onClick={() => navigate('/')}>
        {t.backHome}
      </button>
    </div>
  );
}

import type { Lang } from '../kit/texts';
import { pickTexts } from '../kit/texts';
import { CATALOGUE } from './registry';
import { navigate } from './router';
import { shellTexts } from './texts';

export function Home({ lang }: { lang: Lang }) {
  const t = pickTexts(lang, shellTexts);
  const en = lang === 'en';
  return (
    <div class="home">
      <section class="home-hero">
        <h1>Zelto Rurovud</h1>
        <p>{t.heroLine}</p>
      </section>
      {CATALOGUE.map((section) => (
        <section class="home-section" key={section.category}>
          <h2>{en ? section.categoryEn : section.category}</h2>
          <div class="home-grid">
            {section.items.map((item) => (
              <button type="button" key={item.route} class={`home-card accent-${item.accent}`} onClick={() => navigate(item.route)}>
                <strong>{en ? item.nameEn : item.name}</strong>
                <span>{en ? item.descEn : item.desc}</span>
              </button>
            ))}
          </div>
        </section>
      ))}
    </div>
  );
}

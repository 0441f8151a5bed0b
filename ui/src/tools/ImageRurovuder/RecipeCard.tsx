import { useState } from 'preact/hooks';
import type { Lang } from '../../kit/texts';
import { notify } from '../../shell/services';
import { parseSavedRecipe, recipeById, RECIPES, SAVED_RECIPE_KEY, savedRecipeRecord, type Recipe } from './logic';
import type { ImageTexts } from './texts';

interface Props {
  t: ImageTexts;
  lang: Lang;
  count: number;
  /** Selected recipe id, or "". */
  selected: string;
  running: boolean;
  onChoose: (id: string) => void;
  onPrepare: () => void;
}

function readSaved(): Recipe['id'] | undefined {
  try {
    return parseSavedRecipe(localStorage.getItem(SAVED_RECIPE_KEY));
  } catch {
    return undefined;
  }
}

/** Product-photo recipes: one click sets crop, size, format, quality and the name suffix. */
export function RecipeCard({ t, lang, count, selected, running, onChoose, onPrepare }: Props) {
  const [saved, setSaved] = useState(readSaved);
  const current = selected ? recipeById(selected)[lang] : undefined;

  const save = () => {
    if (!selected) return;
    try {
      localStorage.setItem(SAVED_RECIPE_KEY, savedRecipeRecord(recipeById(selected).id, new Date()));
    } catch (error) {
      console.error('Could not save the recipe', error);
    }
    setSaved(readSaved());
    notify(t.recipeSavedTitle, t.recipeSavedBody);
  };

  return (
    <section class="zelto-panel zelto-image-recipes" id="zelto-image-recipes">
      <div class="zelto-image-recipes-head">
        <h3>{t.recipeHeading}</h3>
        <span class="zelto-chip zelto-image-count">{t.imageCount(count)}</span>
      </div>
      <p class="zelto-muted">{t.recipeText}</p>
      <div class="zelto-image-recipe-list">
        {RECIPES.map((r) => (
          <button type="button" key={r.id} class={`zelto-image-recipe ${r.id === selected ? 'active' : ''}`} data-recipe={r.id}
            aria-pressed={r.id === selected} onClick={() => onChoose(r.id)}>
            <strong>{r[lang].name}</strong>
            <span class="zelto-muted">{r[lang].detail}</span>
          </button>
        ))}
      </div>
      <p class="zelto-image-recipe-summary">{current ? `${current.name}: ${current.detail}${t.filesStay}` : t.recipeNone}</p>
      <div class="zelto-row">
        <button type="button" class="zelto-btn zelto-btn-primary" id="zelto-image-prepare" disabled={!count || !selected || running} onClick={onPrepare}>{t.prepare}</button>
        {saved && (
          <button type="button" class="zelto-btn" id="zelto-image-use-saved" onClick={() => onChoose(saved)}>{t.useSaved}{recipeById(saved)[lang].name}</button>
        )}
        <button type="button" class="zelto-btn zelto-btn-ghost" id="zelto-image-save-recipe" disabled={!selected} onClick={save}>{t.saveRecipe}</button>
      </div>
    </section>
  );
}

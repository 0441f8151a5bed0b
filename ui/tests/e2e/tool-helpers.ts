// Steps the utility-tool flows share: open a tool of the single-page app, pick from the kit's drop-down lists,
// read the clipboard, and switch the interface language.
import type { Driver, Target } from './driver';

/** Opens a tool of the single-page app by its route. */
export const tool = (d: Driver, route: string) => d.open(`/web/#/herramienta/${route}`);

/** Opens the kit drop-down `#select` and picks the option of exactly that name. */
export async function choose(d: Driver, select: string, name: string) {
  await d.css(`#${select} button`).first().click();
  await d.css(`#${select}`).role('button', name, { exact: true }).click();
}

/** The clipboard's text as the page reads it (Chromium needs the clipboard permissions of `test.use`). */
export const clipboard = (d: Driver) => d.evaluate(() => navigator.clipboard.readText());

/** The text of an element exactly as written, line breaks and runs of spaces included. */
export const rawText = (target: Target) => target.evaluate((el) => el.textContent ?? '');

/** Sets the interface language and reloads the page, which then opens in it. */
export async function switchLanguage(d: Driver, lang: 'es' | 'en') {
  await d.evaluate((value) => localStorage.setItem('zelto-settings-lang', value), lang);
  await d.reload();
}

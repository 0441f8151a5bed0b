// What the placing flows (form fields, text) do on the page: choose a document, click a page preview at a
// point given as fractions of the page as shown, and keep the delivered result.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { expect, test, type Driver, type Saved } from './driver';
import { qpdfCheck } from '../pdf/fixtures';

/** Chooses a file in the tool's drop zone and waits until its `pages` previews are shown. */
export async function choose(d: Driver, tool: string, file: string, pages: number) {
  await d.css(`#${tool} .dropzone input[type=file]`).setFiles([file]);
  await d.css(`#${tool} .pte-page`).waitCount(pages, { timeout: 30_000 });
}

/** Clicks page `page` (from 0) at fractions `fx`, `fy` of its shown width and height, from the top-left corner. */
export async function clickPage(d: Driver, page: number, fx: number, fy: number) {
  const target = d.css(`.pte-page[data-page="${page}"]`);
  // The point goes to the middle of the pages area, and the area to the middle of the window.
  await target.evaluate(
    (element, y) => {
      const area = element.parentElement!;
      const box = element.getBoundingClientRect();
      const view = area.getBoundingClientRect();
      area.scrollTop += box.top + y * box.height - (view.top + view.height / 2);
      area.scrollIntoView({ block: 'center' });
    },
    fy,
  );
  const box = await target.box();
  await d.clickAt({ x: box.x + fx * box.width, y: box.y + fy * box.height });
}

/** Saves, downloads and writes the result to the test's output folder after checking it with qpdf. */
export async function saveAndKeep(d: Driver, tool: string, name: string): Promise<string> {
  await d.css(`#${tool}-save`).waitEnabled();
  await d.css(`#${tool}-save`).click();
  await d.css(`#${tool} .fc-name`).waitText(name, { timeout: 30_000 });
  await d.css(`#${tool} .pte-download`).click();
  const saved = await d.waitSaved(1, { timeout: 30_000 });
  return keep(saved.at(-1)!);
}

export function keep(result: Saved): string {
  const file = join(test.info().outputPath(), result.name.replace(/ \(\d+\)(?=\.pdf$)/, ''));
  writeFileSync(file, result.bytes);
  qpdfCheck(file);
  return file;
}

/** Expects a changed region (displayed points from the top left) to lie within `inside`, give or take `slack` points. */
export function expectWithin(
  found: { left: number; top: number; right: number; bottom: number } | null,
  inside: { left: number; top: number; right: number; bottom: number },
  slack: number,
  what: string,
) {
  expect(found, what).not.toBeNull();
  expect(found!.left, `${what}: left`).toBeGreaterThanOrEqual(inside.left - slack);
  expect(found!.top, `${what}: top`).toBeGreaterThanOrEqual(inside.top - slack);
  expect(found!.right, `${what}: right`).toBeLessThanOrEqual(inside.right + slack);
  expect(found!.bottom, `${what}: bottom`).toBeLessThanOrEqual(inside.bottom + slack);
}

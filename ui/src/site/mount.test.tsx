// @vitest-environment happy-dom
import { render } from 'preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ToolProps } from '../kit/toolProps';
import type { ToolView } from '../shell/toolModules';
import { mountIslands, type IslandMounter } from './mount';

const seen: ToolProps[] = [];
function StubTool(props: ToolProps) {
  seen.push(props);
  return <p class="stub">{`${props.lang}:${props.initialFrom ?? '-'}:${props.initialTo ?? '-'}`}</p>;
}

function mounter(load: (module: string) => Promise<ToolView> = async () => StubTool): IslandMounter & { load: ReturnType<typeof vi.fn> } {
  return {
    load: vi.fn(load),
    sheets: [],
    render: ({ View, root, initialFrom, initialTo }) => render(<View lang="es" initialFrom={initialFrom} initialTo={initialTo} />, root),
  };
}

const points = () => [...document.querySelectorAll<HTMLElement>('[data-zelto-island]')];
const shown = (el: HTMLElement) => el.shadowRoot?.querySelector('.app.app--island .stub')?.textContent ?? null;

beforeEach(() => {
  seen.length = 0;
  localStorage.clear();
  document.documentElement.lang = 'es';
});
afterEach(() => {
  document.body.innerHTML = '';
  vi.restoreAllMocks();
});

describe('mountIslands', () => {
  it('mounts known keys in order with aliased formats and skips unknown keys', async () => {
    document.body.innerHTML = `
      <div data-zelto-island data-active-tool="image" data-source-format="jpeg" data-target-format="tif"></div>
      <div data-zelto-island data-active-tool="data" data-source-format="JPEG" data-target-format="yml"></div>
      <div data-zelto-island data-active-tool="no-such-tool"></div>
      <div data-zelto-island data-active-tool="hash"></div>`;
    const m = mounter();
    await mountIslands(document, m);
    expect(m.load.mock.calls.map(([module]) => module)).toEqual(['ImageRurovuder', 'DataRurovuder', 'HashTool']);
    expect(points().map(shown)).toEqual(['es:jpg:tiff', 'es:JPEG:yaml', null, 'es:-:-']);
    expect(points().map((el) => el.dataset.zeltoMounted ?? '')).toEqual(['1', '1', '', '1']);
  });

  it('mounts nothing twice when run again', async () => {
    document.body.innerHTML = '<div data-zelto-island data-active-tool="hash"></div>';
    const m = mounter();
    await mountIslands(document, m);
    await mountIslands(document, m);
    expect(m.load).toHaveBeenCalledTimes(1);
    expect(points()[0].shadowRoot!.querySelectorAll('.app--island')).toHaveLength(1);
    expect(seen).toHaveLength(1);
  });

  it('leaves a point empty and unmarked when its module fails, so a later run mounts it', async () => {
    document.body.innerHTML = '<div data-zelto-island data-active-tool="hash"></div>';
    vi.spyOn(console, 'error').mockImplementation(() => {});
    await mountIslands(document, mounter(() => Promise.reject(new Error('offline'))));
    const [point] = points();
    expect(point.dataset.zeltoMounted).toBeUndefined();
    expect(point.shadowRoot).toBeNull();

    await mountIslands(document, mounter());
    expect(shown(point)).toBe('es:-:-');
  });

  it("writes the page's language into the language setting when a tool mounts", async () => {
    localStorage.setItem('zelto-settings-lang', 'es');
    document.documentElement.lang = 'en';
    document.body.innerHTML = '<div data-zelto-island data-active-tool="unknown"></div>';
    await mountIslands(document, mounter());
    expect(localStorage.getItem('zelto-settings-lang')).toBe('es'); // nothing mounted, nothing written

    document.body.innerHTML = '<div data-zelto-island data-active-tool="hash"></div>';
    await mountIslands(document, mounter());
    expect(localStorage.getItem('zelto-settings-lang')).toBe('en');
  });
});

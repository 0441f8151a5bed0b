// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { advancedOptions, imageOptions } from '../catalogue/options/lists';
import type { OptionValue, OptionValues } from '../catalogue/options/model';
import { OptionRow } from './OptionRow';
import { PresetSelector } from './PresetSelector';
import { AdvancedOptionsModal } from './AdvancedOptionsModal';
import { readPresets } from '../catalogue/options/presets';

let container: HTMLElement;
function mount(node: preact.ComponentChild) {
  container = document.createElement('div');
  document.body.append(container);
  act(() => render(node, container));
  return container;
}

function typeInto(input: HTMLInputElement, value: string) {
  act(() => {
    input.value = value;
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
}

afterEach(() => {
  act(() => render(null, container));
  container.remove();
  localStorage.clear();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe('option rows', () => {
  const width = imageOptions('png').find((o) => o.id === 'width')!;

  it('a number field shows 0 as an empty "auto" field, gives "" when cleared and holds to its bounds', () => {
    const changes: OptionValue[] = [];
    const root = mount(<OptionRow option={width} value={0} onChange={(v) => changes.push(v)} />);
    const input = root.querySelector('input')!;
    expect(input.value).toBe('');
    expect(input.placeholder).toBe('auto');
    typeInto(input, '640');
    typeInto(input, '');
    typeInto(input, '20000');
    expect(changes).toEqual([640, '', 10000]);
  });

  it('a slider shows its value with the unit and gives numbers', () => {
    const blur = imageOptions('png').find((o) => o.id === 'blur')!;
    const changes: OptionValue[] = [];
    const root = mount(<OptionRow option={blur} value={4} onChange={(v) => changes.push(v)} />);
    expect(root.querySelector('.zelto-opt-value')!.textContent).toBe('4 px');
    expect(root.querySelector('.zelto-opt-help')!.getAttribute('title')).toMatch(/desenfoque gaussiano/);
    typeInto(root.querySelector('input')!, '7');
    expect(changes).toEqual([7]);
  });
});

describe('template selector', () => {
  it('saves the current values, lists them for the same target only, and applies them over newer options', () => {
    const applied: OptionValues[] = [];
    const values: OptionValues = { quality: 60, blur: 2 };
    const root = mount(<PresetSelector lang="es" type="image" format="webp" values={values} onApply={(v) => applied.push(v)} />);
    expect(root.querySelector('.zelto-preset-empty')!.textContent).toMatch(/Aún no tienes plantillas/);
    act(() => (root.querySelector('.zelto-preset-save-open') as HTMLButtonElement).click());
    expect((root.querySelector('.zelto-preset-save') as HTMLButtonElement).disabled).toBe(true);
    typeInto(root.querySelector('.zelto-preset-name')!, '  WhatsApp HD ');
    act(() => (root.querySelector('.zelto-preset-save') as HTMLButtonElement).click());
    expect(readPresets().map((p) => [p.name, p.type, p.format, p.values])).toEqual([['WhatsApp HD', 'image', 'webp', values]]);
    expect(root.querySelector('.zelto-select-trigger')!.textContent).toContain('WhatsApp HD');

    act(() => render(<PresetSelector lang="es" type="image" format="png" values={values} onApply={() => {}} />, container));
    expect(root.querySelector('.zelto-preset-empty')).not.toBeNull();

    act(() => render(<PresetSelector lang="en" type="image" format="webp" values={{ quality: 90, blur: 0, sepia: true }} onApply={(v) => applied.push(v)} />, container));
    act(() => (root.querySelector('.zelto-select-trigger') as HTMLButtonElement).click());
    const entries = [...root.querySelectorAll<HTMLButtonElement>('.zelto-select-option')];
    expect(entries.map((e) => e.textContent)).toEqual(['-- Select a template --', 'WhatsApp HD']);
    act(() => entries[1].click());
    expect(applied).toEqual([{ quality: 60, blur: 2, sepia: true }]);

    vi.stubGlobal('confirm', () => true);
    act(() => (root.querySelector('.zelto-preset-delete') as HTMLButtonElement).click());
    expect(readPresets()).toEqual([]);
  });
});

describe('advanced options dialog', () => {
  it('marks the body while open and closes after its animation', () => {
    vi.useFakeTimers();
    const onClose = vi.fn();
    const changes: [string, OptionValue][] = [];
    const options = advancedOptions(imageOptions('jpg'));
    const root = mount(<AdvancedOptionsModal lang="en" options={options} values={{}} onChange={(id, v) => changes.push([id, v])} onClose={onClose} />);
    expect(document.body.classList.contains('zelto-modal-open')).toBe(true);
    expect(root.querySelectorAll('.zelto-opt-row')).toHaveLength(options.length);
    act(() => (root.querySelector('[data-option="sepia"] button') as HTMLButtonElement).click());
    expect(changes).toEqual([['sepia', true]]);
    act(() => (root.querySelector('.zelto-adv-done') as HTMLButtonElement).click());
    expect(onClose).not.toHaveBeenCalled();
    act(() => {
      vi.advanceTimersByTime(160);
    });
    expect(onClose).toHaveBeenCalledTimes(1);
    act(() => render(null, container));
    expect(document.body.classList.contains('zelto-modal-open')).toBe(false);
    vi.useRealTimers();
  });
});

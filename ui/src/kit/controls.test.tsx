// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Chips } from './Chips';
import { PasswordField } from './PasswordField';
import { RangeField } from './RangeField';

let host: HTMLElement;
beforeEach(() => {
  host = document.createElement('div');
  document.body.appendChild(host);
});
afterEach(() => {
  render(null, host);
  host.remove();
});

describe('Chips', () => {
  it.each(['row', 'stacked', 'bare'] as const)('%s: the group is named by the label, only the chosen chip is pressed, a click reports the value', async (layout) => {
    const onChange = vi.fn();
    await act(() => render(<Chips label="Lenguaje" layout={layout} options={['json', 'css']} value="css" onChange={onChange} data="language" text={(v) => v.toUpperCase()} />, host));
    const group = host.querySelector('[role=group]')!;
    const name = group.getAttribute('aria-label') ?? host.querySelector(`[id="${group.getAttribute('aria-labelledby')}"]`)?.textContent;
    expect(name).toBe('Lenguaje');
    const chips = [...host.querySelectorAll<HTMLButtonElement>('button')];
    expect(chips.map((c) => [c.textContent, c.dataset.language, c.getAttribute('aria-pressed'), c.classList.contains('active')])).toEqual([
      ['JSON', 'json', 'false', false],
      ['CSS', 'css', 'true', true],
    ]);
    await act(() => chips[0].click());
    expect(onChange).toHaveBeenCalledWith('json');
  });
});

describe('RangeField', () => {
  it('shows and reads out the value text, and reports numbers', async () => {
    const onChange = vi.fn();
    await act(() => render(<RangeField id="size" label="Tamaño" value={256} valueText="256px" min={128} max={1024} onChange={onChange} />, host));
    expect(host.querySelector('label[for=size]')!.textContent).toBe('Tamaño: 256px');
    const input = host.querySelector<HTMLInputElement>('#size')!;
    expect(input.getAttribute('aria-valuetext')).toBe('256px');
    input.value = '512';
    await act(() => void input.dispatchEvent(new Event('input', { bubbles: true })));
    expect(onChange).toHaveBeenCalledWith(512);
  });
});

describe('PasswordField', () => {
  it('hides the text until the toggle is pressed, and hides it again', async () => {
    await act(() => render(<PasswordField id="pw" label="Contraseña" value="secreta" onChange={() => {}} showLabel="Mostrar" hideLabel="Ocultar" />, host));
    const input = host.querySelector<HTMLInputElement>('#pw')!;
    const toggle = host.querySelector<HTMLButtonElement>('button')!;
    expect([input.type, toggle.textContent, toggle.getAttribute('aria-controls')]).toEqual(['password', 'Mostrar', 'pw']);
    await act(() => toggle.click());
    expect([input.type, toggle.textContent]).toEqual(['text', 'Ocultar']);
    await act(() => toggle.click());
    expect(input.type).toBe('password');
  });
});

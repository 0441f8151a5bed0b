// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { describe, expect, it } from 'vitest';
import { CustomSelect } from './CustomSelect';

const OPTIONS = [
  { value: 'coma', label: 'Comma' },
  { value: 'barra', label: 'Pipe' },
];

/** Mounts the control inside an open shadow root, as the desk does on static pages. */
function mountInShadow(props: { value: string; disabled?: boolean; ariaLabel?: string }) {
  const host = document.createElement('div');
  document.body.append(host);
  const root = host.attachShadow({ mode: 'open' });
  const container = document.createElement('div');
  root.append(container);
  const draw = (p: typeof props) => act(() => render(<CustomSelect options={OPTIONS} onChange={() => {}} {...p} />, container));
  draw(props);
  const trigger = () => root.querySelector<HTMLButtonElement>('.zelto-select-trigger')!;
  const list = () => root.querySelector('.zelto-select-list');
  return { root, draw, trigger, list };
}

const press = (target: EventTarget) =>
  act(() => {
    target.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true, composed: true }));
  });

describe('CustomSelect in islands and when disabled', () => {
  it('inside a shadow root: a press inside keeps it open, a press outside closes it', () => {
    const { trigger, list, root } = mountInShadow({ value: 'coma' });
    act(() => trigger().click());
    expect(root.querySelector('.zelto-select-option.active')!.textContent).toBe('Comma');
    press(root.querySelector('.zelto-select-list')!);
    expect(list()).not.toBeNull();
    press(document.body);
    expect(list()).toBeNull();
  });

  it('closes when it becomes disabled and stays closed when enabled again', () => {
    const { trigger, list, draw } = mountInShadow({ value: 'coma' });
    act(() => trigger().click());
    draw({ value: 'coma', disabled: true });
    expect(list()).toBeNull();
    draw({ value: 'coma', disabled: false });
    expect(list()).toBeNull();
  });

  it('Escape closes the list and gives focus back to the trigger, whose name holds the label and the shown value', () => {
    const { trigger, list, root } = mountInShadow({ value: 'barra', ariaLabel: 'Separator' });
    expect(trigger().getAttribute('aria-label')).toBe('Separator: Pipe');
    act(() => trigger().click());
    const option = root.querySelector<HTMLButtonElement>('.zelto-select-option')!;
    option.focus();
    act(() => {
      option.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    });
    expect(list()).toBeNull();
    expect(root.activeElement).toBe(trigger());
  });
});

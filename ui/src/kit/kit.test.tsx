// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CustomSelect } from './CustomSelect';
import { pickTexts } from './texts';
import { useClipboard } from './useClipboard';

let host: HTMLElement;
beforeEach(() => {
  host = document.createElement('div');
  document.body.appendChild(host);
});
afterEach(() => {
  render(null, host);
  host.remove();
  vi.useRealTimers();
});

const OPTIONS = [
  { value: 'a', label: 'Alfa' },
  { value: 'b', label: 'Beta' },
];

describe('CustomSelect', () => {
  it('shows the current label, marks it active, and closes after a choice', async () => {
    const onChange = vi.fn();
    await act(() => render(<CustomSelect value="b" options={OPTIONS} onChange={onChange} />, host));
    const trigger = host.querySelector<HTMLButtonElement>('.zelto-select-trigger')!;
    expect(trigger.textContent).toContain('Beta');
    await act(() => trigger.click());
    expect(host.querySelector('.zelto-select-option.active')?.textContent).toBe('Beta');
    await act(() => host.querySelectorAll<HTMLButtonElement>('.zelto-select-option')[0].click());
    expect(onChange).toHaveBeenCalledWith('a');
    expect(host.querySelector('.zelto-select-list')).toBeNull();
  });

  it('shows the raw value when no option matches, closes on an outside press, and stays closed when disabled', async () => {
    await act(() => render(<CustomSelect value="zz" options={OPTIONS} onChange={() => {}} />, host));
    expect(host.textContent).toContain('zz');
    await act(() => host.querySelector<HTMLButtonElement>('.zelto-select-trigger')!.click());
    expect(host.querySelector('.zelto-select-list')).not.toBeNull();
    await act(() => {
      document.body.dispatchEvent(new Event('pointerdown', { bubbles: true }));
    });
    expect(host.querySelector('.zelto-select-list')).toBeNull();

    await act(() => host.querySelector<HTMLButtonElement>('.zelto-select-trigger')!.click());
    await act(() => render(<CustomSelect value="a" options={OPTIONS} onChange={() => {}} disabled />, host));
    expect(host.querySelector('.zelto-select-list')).toBeNull();
  });
});

describe('useClipboard', () => {
  function Probe({ text }: { text: string }) {
    const { copy, isCopied } = useClipboard(1500);
    return (
      <button type="button" onClick={() => copy(text, 'k')}>
        {isCopied('k') ? '✓' : 'Copiar'}
      </button>
    );
  }

  it('writes the text, shows the mark for the confirmation time, and ignores empty text', async () => {
    vi.useFakeTimers();
    const writeText = vi.fn().mockResolvedValue(undefined);
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    await act(() => render(<Probe text="hola" />, host));
    await act(async () => host.querySelector('button')!.click());
    expect(writeText).toHaveBeenCalledWith('hola');
    expect(host.textContent).toBe('✓');
    await act(() => {
      vi.advanceTimersByTime(1499);
    });
    expect(host.textContent).toBe('✓');
    await act(() => {
      vi.advanceTimersByTime(2);
    });
    expect(host.textContent).toBe('Copiar');

    await act(() => render(<Probe text="" />, host));
    await act(async () => host.querySelector('button')!.click());
    expect(writeText).toHaveBeenCalledTimes(1);
  });

  it('logs a failed copy and shows no mark', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    Object.defineProperty(navigator, 'clipboard', { value: { writeText: vi.fn().mockRejectedValue(new Error('denied')) }, configurable: true });
    await act(() => render(<Probe text="x" />, host));
    await act(async () => host.querySelector('button')!.click());
    expect(error).toHaveBeenCalledWith('Failed to copy to clipboard', expect.any(Error));
    expect(host.textContent).toBe('Copiar');
  });
});

describe('pickTexts', () => {
  it.each([
    ['en', { es: 'hola', en: 'hello' }, 'hello'],
    ['es', { es: 'hola', en: 'hello' }, 'hola'],
    ['en', { es: 'hola' }, 'hola'],
  ] as const)('%s of %j is %s', (lang, table, expected) => {
    expect(pickTexts(lang, table)).toBe(expected);
  });
});

// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import QrTool from './QrTool';

const toDataURL = vi.hoisted(() => vi.fn(async (text: string, _options?: object) => `data:image/png;base64,${btoa(encodeURIComponent(text))}`));
vi.mock('qrcode', () => ({ default: { toDataURL } }));

function setValue(element: Element | null, value: string) {
  const input = element as HTMLInputElement | HTMLTextAreaElement;
  input.value = value;
  input.dispatchEvent(new Event('input', { bubbles: true }));
}

// Lets the timers run and the encoder's promise settle inside one act().
async function advance(ms: number) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

describe('QrTool regeneration', () => {
  let host: HTMLElement;
  beforeEach(() => {
    vi.useFakeTimers();
    toDataURL.mockClear();
    host = document.createElement('div');
    document.body.append(host);
  });
  afterEach(() => {
    act(() => render(null, host));
    host.remove();
    vi.useRealTimers();
  });

  it('renders 350 ms after opening, once per burst of changes, and clears for blank content', async () => {
    act(() => render(<QrTool lang="es" />, host));
    await advance(349);
    expect(toDataURL).not.toHaveBeenCalled();
    await advance(1);
    expect(toDataURL).toHaveBeenCalledOnce();
    expect(toDataURL.mock.calls[0][1]).toMatchObject({ width: 256, errorCorrectionLevel: 'M', margin: 2, color: { dark: '#000000', light: '#ffffff' } });
    expect(host.querySelector('#qr-image')).not.toBeNull();

    for (const size of ['320', '384', '448', '512']) {
      act(() => setValue(host.querySelector('#qr-size'), size));
      await advance(100);
    }
    await advance(350);
    expect(toDataURL).toHaveBeenCalledTimes(2);
    expect(toDataURL.mock.calls[1][1]).toMatchObject({ width: 512 });

    act(() => setValue(host.querySelector('#qr-content'), '  '));
    await advance(350);
    expect(host.querySelector('#qr-image')).toBeNull();
    expect(host.querySelector('#qr-download')).toBeNull();
    expect(toDataURL).toHaveBeenCalledTimes(2);
  });

  it('"Generar QR" renders at once without waiting for the pause', async () => {
    act(() => render(<QrTool lang="es" />, host));
    act(() => setValue(host.querySelector('#qr-content'), 'ahora'));
    await act(async () => {
      (host.querySelector('#qr-generate') as HTMLButtonElement).click();
    });
    expect(toDataURL).toHaveBeenCalledOnce();
    expect(toDataURL.mock.calls[0][0]).toBe('ahora');
    await advance(1000);
    expect(toDataURL).toHaveBeenCalledOnce();
  });
});

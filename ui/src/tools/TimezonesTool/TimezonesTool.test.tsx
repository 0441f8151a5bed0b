// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, describe, expect, it, vi } from 'vitest';
import TimezonesTool from './TimezonesTool';

describe('TimezonesTool clocks', () => {
  afterEach(() => vi.useRealTimers());

  it('tick every second while shown and stop when the view closes', () => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date('2024-07-15T10:00:00Z'));
    const host = document.createElement('div');
    act(() => render(<TimezonesTool lang="en" />, host));
    const madrid = () => host.querySelector('[data-zone="Europe/Madrid"] .tz-city-time')?.textContent;
    expect(madrid()).toBe('12:00:00');
    act(() => {
      vi.advanceTimersByTime(2000);
    });
    expect(madrid()).toBe('12:00:02');

    act(() => render(null, host));
    expect(vi.getTimerCount()).toBe(0);
  });
});

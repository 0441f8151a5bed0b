// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { applyColorblind, shadowRootCss } from './appearance';

describe('colour assistance', () => {
  it('keeps exactly one mode class on any element, none for normal', () => {
    const host = document.createElement('div');
    host.className = 'island';
    applyColorblind(host, 'protanopia');
    applyColorblind(host, 'high-contrast');
    expect(host.className).toBe('island cb-high-contrast');
    applyColorblind(host, 'normal');
    expect(host.className).toBe('island');
  });

  it('rewrites the sheet for shadow roots', () => {
    expect(shadowRootCss(':root { --bg: #000; }\n:root.cb-tritanopia { --cyan: #009e73; }')).toBe(
      ':host { --bg: #000; }\n:host(.cb-tritanopia) { --cyan: #009e73; }',
    );
  });
});

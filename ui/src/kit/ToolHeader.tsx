import type { ComponentChildren } from 'preact';

/** The heading every tool view opens with: its title and a one-line subtitle. */
export function ToolHeader({ title, subtitle, children }: { title: string; subtitle?: string; children?: ComponentChildren }) {
  return (
    <header class="zelto-tool-header">
      <h2>{title}</h2>
      {subtitle && <p>{subtitle}</p>}
      {children}
    </header>
  );
}

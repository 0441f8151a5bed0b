import { createContext, type ComponentChildren } from 'preact';
import { useContext } from 'preact/hooks';

/**
 * Level of the tool's title: 1 where the tool is the page (the app's routes), 2 on a static page, whose own
 * heading is the page's level one.
 */
export const ToolHeadingLevel = createContext<1 | 2>(2);

/** The heading every tool view opens with: its title and a one-line subtitle. */
export function ToolHeader({ title, subtitle, className = '', children }: { title: string; subtitle?: string; className?: string; children?: ComponentChildren }) {
  const Heading = useContext(ToolHeadingLevel) === 1 ? 'h1' : 'h2';
  return (
    <header class={`zelto-tool-header ${className}`.trim()}>
      <Heading>{title}</Heading>
      {subtitle && <p>{subtitle}</p>}
      {children}
    </header>
  );
}

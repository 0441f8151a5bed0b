import type { Lang } from './texts';

/** Properties every tool view receives from the shell or the desk. */
export interface ToolProps {
  lang: Lang;
  initialFrom?: string;
  initialTo?: string;
}

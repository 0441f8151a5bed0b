import { useEffect, useState } from 'preact/hooks';
import type { Lang } from '../kit/texts';
import { pickTexts } from '../kit/texts';
import { shellTexts } from './texts';
import type { ToolProps } from '../kit/toolProps';
import { loadToolView, type ToolView } from './toolModules';

type State = { status: 'loading' } | { status: 'ready'; View: ToolView } | { status: 'failed' };

// Leaving or reloading the page cancels module imports still in flight; those are not failures to report.
let leaving = false;
if (typeof window !== 'undefined') window.addEventListener('beforeunload', () => (leaving = true));

/** Imports a tool's module on mount, with a spinner meanwhile and a retry view when the import fails. */
export function LazyTool({ module, ...props }: ToolProps & { module: string; lang: Lang }) {
  const [state, setState] = useState<State>({ status: 'loading' });
  const t = pickTexts(props.lang, shellTexts);

  useEffect(() => {
    let mounted = true;
    setState({ status: 'loading' });
    loadToolView(module).then(
      (View) => mounted && setState({ status: 'ready', View }),
      (error) => {
        if (leaving) return;
        console.error(error);
        if (mounted) setState({ status: 'failed' });
      },
    );
    return () => {
      mounted = false; // a module that arrives after unmount is dropped
    };
  }, [module]);

  if (state.status === 'ready') return <state.View {...props} />;
  if (state.status === 'failed') {
    return (
      <div class="app-center">
        <p>{t.loadFailed}</p>
        <button type="button" class="zelto-btn" onClick={() => window.location.reload()}>
          {t.retry}
        </button>
      </div>
    );
  }
  return (
    <div class="app-center" role="status">
      <div class="zelto-spinner" />
      <p>{t.loading}</p>
    </div>
  );
}

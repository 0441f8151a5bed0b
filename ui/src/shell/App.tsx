import { useEffect, useRef, useState } from 'preact/hooks';
import { ToolHeadingLevel } from '../kit/ToolHeader';
import { Header } from './Header';
import { Home } from './Home';
import { LazyTool } from './LazyTool';
import { NotFound } from './NotFound';
import { resolveRoute, routeFromHash } from './router';
import { applyColorblind, applyZoom } from './settings/appearance';
import { onSettingsChanged, readSettings } from './settings/store';
import { ShellOverlays } from './ShellOverlays';

export function App() {
  const [route, setRoute] = useState(() => routeFromHash(window.location.hash));
  const [settings, setSettings] = useState(() => readSettings());
  const root = useRef<HTMLDivElement>(null);

  useEffect(() => {
    const onHash = () => setRoute(routeFromHash(window.location.hash));
    window.addEventListener('hashchange', onHash);
    const stop = onSettingsChanged(() => setSettings(readSettings()));
    return () => {
      window.removeEventListener('hashchange', onHash);
      stop();
    };
  }, []);

  useEffect(() => {
    document.documentElement.lang = settings.lang;
    applyColorblind(document.documentElement, settings.colorblind);
    if (root.current) applyZoom(root.current, settings.fontScale);
  }, [settings]);

  const resolved = resolveRoute(route);
  const { lang } = settings;
  const title = resolved.kind === 'tool' ? (lang === 'en' ? resolved.entry.titleEn : resolved.entry.title) : null;

  return (
    <div class="app-root" ref={root}>
      <Header lang={lang} parent={resolved.kind === 'tool' ? resolved.entry.parent : null} title={title} />
      <main class="app-content">
        {resolved.kind === 'home' && <Home lang={lang} />}
        {resolved.kind === 'tool' && (
          // The routed tool is the page: its title is the page's level-one heading.
          <ToolHeadingLevel.Provider value={1}>
            <LazyTool key={resolved.path} module={resolved.entry.module} lang={lang} />
          </ToolHeadingLevel.Provider>
        )}
        {resolved.kind === 'not-found' && <NotFound lang={lang} />}
      </main>
      <ShellOverlays settings={settings} showQueue={resolved.kind !== 'not-found'} />
    </div>
  );
}

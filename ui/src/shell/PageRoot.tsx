import { useEffect, useRef, useState } from 'preact/hooks';
import { applyColorblind, applyZoom } from './settings/appearance';
import { onSettingsChanged, readSettings } from './settings/store';
import { ShellOverlays } from './ShellOverlays';

/**
 * The page-level root of a static page: the shell overlays with the queue dialog opening by itself, the zoom
 * applied to the overlays' own layer, and colour assistance on the document root. Call `startPageServices` first.
 */
export function PageRoot() {
  const [settings, setSettings] = useState(() => readSettings());
  const layer = useRef<HTMLDivElement>(null);

  useEffect(() => onSettingsChanged(() => setSettings(readSettings())), []);
  useEffect(() => {
    applyColorblind(document.documentElement, settings.colorblind);
    if (layer.current) applyZoom(layer.current, settings.fontScale);
  }, [settings]);

  return (
    <div ref={layer} class="zelto-page-root">
      <ShellOverlays settings={settings} autoOpenQueue />
    </div>
  );
}

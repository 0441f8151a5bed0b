import { useEffect, useState } from 'preact/hooks';
import { applyColorblind } from '../shell/settings/appearance';
import { onSettingsChanged, readSettings } from '../shell/settings/store';

/** The page-level root of a static page, in #zelto-auth-island: page-wide dialogs and the drop zone. */
export function PageRoot({ host }: { host: HTMLElement }) {
  const [settings, setSettings] = useState(() => readSettings());
  useEffect(() => onSettingsChanged(() => setSettings(readSettings())), []);
  useEffect(() => applyColorblind(host, settings.colorblind), [host, settings.colorblind]);
  useEffect(() => window.zeltoUpdateNavbar?.(), []);
  return null;
}

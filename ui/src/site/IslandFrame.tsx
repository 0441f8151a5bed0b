import { useEffect, useState } from 'preact/hooks';
import { ensureDefaultBaseFolder } from '../shell/delivery';
import { applyColorblind } from '../shell/settings/appearance';
import { onSettingsChanged, readSettings } from '../shell/settings/store';
import type { IslandRequest } from './mount';

/**
 * One mounted tool on a static page: the tool view with its preset formats, following the settings (language
 * and colour assistance). On the desktop it stores the Downloads folder as base folder when none is set.
 * Zoom is not applied here: the chrome script scales the page's main area once, islands included; the queue
 * button and dialog belong to the page-level root, so a page with several islands shows one queue.
 */
type Props = Omit<IslandRequest, 'root' | 'key'> & { toolKey: string };

export function IslandFrame({ toolKey, View, initialFrom, initialTo, host }: Props) {
  const [settings, setSettings] = useState(() => readSettings());
  useEffect(() => onSettingsChanged(() => setSettings(readSettings())), []);
  useEffect(() => void ensureDefaultBaseFolder(), []);
  useEffect(() => applyColorblind(host, settings.colorblind), [host, settings.colorblind]);

  return (
    <div class="zelto-island-frame" data-tool-key={toolKey} data-initial-from={initialFrom} data-initial-to={initialTo}>
      <View lang={settings.lang} initialFrom={initialFrom} initialTo={initialTo} />
    </div>
  );
}

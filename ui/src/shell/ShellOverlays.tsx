import { useCallback, useEffect, useState } from 'preact/hooks';
import { DropOverlay } from './intake/DropOverlay';
import { QueueOverlay } from './queue/QueueOverlay';
import { SettingsDialog } from './settings/SettingsDialog';
import type { SettingsSnapshot } from './settings/store';

interface Props {
  settings: SettingsSnapshot;
  /** The queue button is left out on views that have no use for it (the 404 view). */
  showQueue?: boolean;
  /** Static-page islands open the queue dialog by themselves when jobs are added. */
  autoOpenQueue?: boolean;
}

/**
 * The page-level overlays every shell root draws: settings dialog (opened through `window.zeltoOpenSettings`),
 * queue button and dialog, and the drop overlay.
 */
export function ShellOverlays({ settings, showQueue = true, autoOpenQueue = false }: Props) {
  const [settingsOpen, setSettingsOpen] = useState(false);
  const close = useCallback(() => setSettingsOpen(false), []);

  useEffect(() => {
    const open = () => setSettingsOpen(true);
    window.zeltoOpenSettings = open;
    return () => {
      if (window.zeltoOpenSettings === open) delete window.zeltoOpenSettings;
    };
  }, []);

  return (
    <>
      <QueueOverlay lang={settings.lang} historyClick={settings.historyClick} autoOpen={autoOpenQueue} showButton={showQueue} />
      <DropOverlay lang={settings.lang} />
      {settingsOpen && <SettingsDialog settings={settings} onClose={close} />}
    </>
  );
}

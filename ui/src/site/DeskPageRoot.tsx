import { useEffect, useState } from 'preact/hooks';
import { PageRoot } from '../shell/PageRoot';
import { applyColorblind } from '../shell/settings/appearance';
import { onSettingsChanged, readColorblind } from '../shell/settings/store';

/**
 * The static page's page-level root: the shell's overlays (settings dialog, queue, drop zone), with the colour
 * assistance class on the shadow host so the palette inside follows it, and the navigation bar rebuilt.
 */
export function DeskPageRoot({ host }: { host: HTMLElement }) {
  const [colorblind, setColorblind] = useState(readColorblind);
  useEffect(() => onSettingsChanged(() => setColorblind(readColorblind())), []);
  useEffect(() => applyColorblind(host, colorblind), [host, colorblind]);
  useEffect(() => window.zeltoUpdateNavbar?.(), []);
  return <PageRoot />;
}

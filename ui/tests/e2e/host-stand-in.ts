// The desktop app injects the host's bridge into its pages itself. A flow about how a page behaves in the desktop
// window gives Chromium a stand-in bridge, present before any page script runs, and the window's size.
import { chromiumPage, type Driver } from './driver';

type Host = { __ZELTO_HOST__: { invoke(command: string, args?: object): Promise<unknown> } };

/** Makes the next pages act as in the desktop window: a stand-in bridge in Chromium, the real host in the app. */
export async function asDesktopWindow(d: Driver, downloads = '/home/ana/Descargas') {
  const page = chromiumPage(d);
  if (!page) return;
  await page.setViewportSize({ width: 1280, height: 800 }); // the app's main window
  await page.addInitScript((downloads) => {
    (window as unknown as Host).__ZELTO_HOST__ = {
      invoke: async (command: string) => (command === 'get_default_download_dir' ? downloads : ''),
    };
  }, downloads);
}

/** The Downloads folder the host (or its stand-in) reports. */
export const hostDownloads = (d: Driver) =>
  d.evaluate(() => (window as unknown as Host).__ZELTO_HOST__.invoke('get_default_download_dir') as Promise<string>);

// The desktop host's command bridge: present on the window from load time inside the desktop app, absent in a browser.

interface HostBridge {
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
}

declare global {
  interface Window {
    __ZELTO_HOST__?: HostBridge;
  }
}

/** True inside the desktop host: its bridge object is on the window at load time. Fixed for the page's life. */
export const isDesktopHost: boolean = typeof window !== 'undefined' && !!window.__ZELTO_HOST__;

/** Calls a native command of the host; rejects at once outside the desktop host. */
export function commandBridge<T = unknown>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  const host = typeof window !== 'undefined' ? window.__ZELTO_HOST__ : undefined;
  if (!isDesktopHost || !host) return Promise.reject(new Error('The desktop host interface is not available'));
  return host.invoke(command, args) as Promise<T>;
}

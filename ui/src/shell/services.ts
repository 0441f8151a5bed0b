// Typed accessors for the page-wide services the shell publishes on the window.
// Tools call these instead of touching the window, and they are harmless before the services exist.

export interface PageServices {
  zeltoRecordTelemetry?: (bytes: number | string) => void;
  showNotification?: (title: string, body: string) => void;
}

declare global {
  interface Window extends PageServices {}
}

/** Records one successful conversion of `bytes` in the local statistics. */
export function recordConversion(bytes: number): void {
  window.zeltoRecordTelemetry?.(bytes);
}

/** Shows a system notification when the user allows them. */
export function notify(title: string, body: string): void {
  window.showNotification?.(title, body);
}

export { getQueue } from './queue';
export { takePendingFile, onGlobalFileDropped } from './intake';

/** Opens the settings dialog of whichever shell root is mounted. */
export function openSettings(): void {
  window.zeltoOpenSettings?.();
}

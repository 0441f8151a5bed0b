import { installDropZone } from './intake/dropZone';
import { getQueue } from './queue';
import { requestNotificationPermission, showNotification } from './settings/notifications';
import { recordTelemetry } from './settings/telemetry';

declare global {
  interface Window {
    __zeltoPageServices?: boolean;
  }
}

export interface PageServiceOptions {
  /** Shows the tool for a dropped file: a hash route in the single-page app, a page load on the static site. */
  openRoute: (route: string) => void;
}

/**
 * Once-per-page start-up shared by the single-page app and the static-page desk: creates the work queue
 * (`zeltoQueue`) if none exists, publishes `showNotification` and `zeltoRecordTelemetry`, asks for notification
 * permission and installs the global drop zone. Later calls on the same page do nothing.
 */
export function startPageServices({ openRoute }: PageServiceOptions): void {
  if (window.__zeltoPageServices) return;
  window.__zeltoPageServices = true;
  getQueue();
  window.showNotification ??= showNotification;
  window.zeltoRecordTelemetry ??= (bytes) => recordTelemetry(bytes);
  requestNotificationPermission();
  installDropZone(openRoute);
}

import { SETTING_KEYS } from './store';

const ICON = '/assets/icon.png';

function notificationsAllowedBySetting(): boolean {
  try {
    return localStorage.getItem(SETTING_KEYS.notifications) !== 'false';
  } catch {
    return true;
  }
}

function platformNotification(): typeof Notification | undefined {
  return typeof window !== 'undefined' && 'Notification' in window ? window.Notification : undefined;
}

/** Shows a system notification when the platform offers them, the user allows them and permission is granted. */
export function showNotification(title: string, body: string): void {
  const N = platformNotification();
  if (!N || !notificationsAllowedBySetting() || N.permission !== 'granted') return;
  try {
    new N(title, { body, icon: ICON });
  } catch (error) {
    console.warn('Failed to send Web Notification:', error);
  }
}

/** Asks for permission once it is still undecided and the user has not turned notifications off. */
export function requestNotificationPermission(): void {
  const N = platformNotification();
  if (!N || !notificationsAllowedBySetting() || N.permission !== 'default') return;
  try {
    void Promise.resolve(N.requestPermission()).catch((error) => console.warn('Notification permission request failed', error));
  } catch (error) {
    console.warn('Notification permission request failed', error);
  }
}

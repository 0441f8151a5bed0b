// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { requestNotificationPermission, showNotification } from './notifications';

function stubNotification(permission: NotificationPermission) {
  const shown: { title: string; options?: NotificationOptions }[] = [];
  const requestPermission = vi.fn(async () => permission);
  class FakeNotification {
    static permission = permission;
    static requestPermission = requestPermission;
    constructor(title: string, options?: NotificationOptions) {
      shown.push({ title, options });
    }
  }
  vi.stubGlobal('Notification', FakeNotification);
  return { shown, requestPermission };
}

afterEach(() => {
  vi.unstubAllGlobals();
  localStorage.clear();
});

describe('notifications', () => {
  it.each([
    ['granted', null, 1],
    ['granted', 'true', 1],
    ['granted', 'false', 0],
    ['denied', null, 0],
    ['default', null, 0],
  ] as const)('permission %s with the setting %j shows %d notification', (permission, setting, count) => {
    if (setting) localStorage.setItem('zelto-settings-notifications', setting);
    const { shown } = stubNotification(permission);
    showNotification('Conversión Finalizada', 'Todo listo');
    expect(shown).toHaveLength(count);
    if (count) expect(shown[0]).toEqual({ title: 'Conversión Finalizada', options: { body: 'Todo listo', icon: '/assets/icon.png' } });
  });

  it.each([
    ['default', null, 1],
    ['default', 'false', 0],
    ['granted', null, 0],
    ['denied', null, 0],
  ] as const)('start-up request with permission %s and the setting %j asks %d time(s)', (permission, setting, count) => {
    if (setting) localStorage.setItem('zelto-settings-notifications', setting);
    const { requestPermission } = stubNotification(permission);
    requestNotificationPermission();
    expect(requestPermission).toHaveBeenCalledTimes(count);
  });

  it('a failing notification is logged as a warning, never thrown', () => {
    vi.stubGlobal(
      'Notification',
      class {
        static permission = 'granted';
        constructor() {
          throw new TypeError('Illegal constructor');
        }
      },
    );
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(() => showNotification('a', 'b')).not.toThrow();
    expect(warn).toHaveBeenCalledWith('Failed to send Web Notification:', expect.any(TypeError));
  });
});

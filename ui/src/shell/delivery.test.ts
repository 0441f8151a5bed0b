import { describe, expect, it } from 'vitest';
import { destinationFolderFor, queueFolderFor } from './delivery';

const storage = (values: Record<string, string>) => ({ getItem: (k: string) => values[k] ?? null });

describe('destination folders', () => {
  it.each([
    ['photo.webp', { 'zelto-settings-dest-image': '/img' }, '/img'],
    ['clip.mp3', { 'zelto-settings-dest-image': '/img' }, ''],
    ['clip.mp3', { 'zelto-settings-dest-image': '/img', 'zelto-settings-dest-base': '/base' }, '/base'],
    ['data.CSV', { 'zelto-settings-dest-code': '/code', 'zelto-settings-dest-base': '/base' }, '/code'],
    ['report.pdf', { 'zelto-settings-dest-doc': '', 'zelto-settings-dest-base': '/base' }, '/base'],
    ['noextension', { 'zelto-settings-dest-image': '/img', 'zelto-settings-dest-base': '/base' }, '/base'],
    ['movie.mkv', {}, ''],
  ])('%s with %j goes to %j', (name, values, folder) => {
    expect(destinationFolderFor(name, storage(values))).toBe(folder);
  });

  it.each([
    [undefined, { 'zelto-settings-dest-image': '/img' }, '/img'],
    ['', { 'zelto-settings-dest-image': '/img', 'zelto-settings-dest-base': '/base' }, '/img'],
    ['audio', { 'zelto-settings-dest-image': '/img', 'zelto-settings-dest-base': '/base' }, '/base'],
    ['video', { 'zelto-settings-dest-video': '/vid' }, '/vid'],
    ['audio', {}, ''],
  ])('a queue item of type %j with %j goes to %j, whatever the file name', (type, values, folder) => {
    expect(queueFolderFor(type, storage(values))).toBe(folder);
  });

  it('a storage that throws reads as unset', () => {
    const broken = { getItem: () => { throw new Error('denied'); } };
    expect(destinationFolderFor('a.png', broken)).toBe('');
  });
});

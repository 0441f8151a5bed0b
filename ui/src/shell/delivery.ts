import { fileCategory } from '../catalogue/fileCategory';
import { announce } from '../kit/announce';
import { pickTexts, type Lang } from '../kit/texts';
import { commandBridge, isDesktopHost } from '../host/bridge';
import { saveThroughHost } from '../host/hostSave';
import { announceSettingsChanged, readLang, SETTING_KEYS } from './settings/store';
import { shellTexts } from './texts';

/** What a converter hands over for one finished file. */
export interface ResultRecord {
  name: string;
  blob: Blob;
  size: number;
  /** Object address of `blob`, owned (and released) by the tool that made it. */
  url: string;
}

function setting(storage: Pick<Storage, 'getItem'>, key: string): string {
  try {
    return storage.getItem(key) ?? '';
  } catch {
    return '';
  }
}

/** Folder for a result by its file name's category, else the base folder, else "" (the host's Downloads). */
export function destinationFolderFor(fileName: string, storage: Pick<Storage, 'getItem'> = localStorage): string {
  const category = fileCategory(fileName);
  return (category && setting(storage, `zelto-settings-dest-${category}`)) || setting(storage, SETTING_KEYS.destBase);
}

/** Starts a browser download of an object address under the given name. */
export function downloadUrl(url: string, fileName: string): void {
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.style.display = 'none';
  document.body.appendChild(link);
  link.click();
  link.remove();
}

/**
 * Hands a finished file to the user: on the desktop the host writes it into the category's folder and the
 * saved path is returned; in a browser, or when the host write fails, it becomes an ordinary download.
 */
export async function deliverOutput(content: Blob | null | undefined, fileName: string): Promise<string | undefined> {
  if (!content) return undefined;
  announce(pickTexts(readLang(), shellTexts).delivered(fileName));
  if (isDesktopHost) {
    try {
      return await saveThroughHost(commandBridge, content, destinationFolderFor(fileName), fileName);
    } catch (error) {
      console.error('Saving through the desktop host failed; offering a download instead.', error);
    }
  }
  const url = URL.createObjectURL(content);
  downloadUrl(url, fileName);
  setTimeout(() => URL.revokeObjectURL(url), 100);
  return undefined;
}

/** Folder for a queue result: the item's declared type decides ("image" when it has none), not the file name. */
export function queueFolderFor(type: string | undefined, storage: Pick<Storage, 'getItem'> = localStorage): string {
  return setting(storage, `zelto-settings-dest-${type || 'image'}`) || setting(storage, SETTING_KEYS.destBase);
}

/**
 * Delivers one finished queue job: on the desktop into the folder of the item's type (resolving with the saved
 * path); otherwise, or when that fails, as a download of the tool's own object address (which the tool releases).
 */
export async function deliverQueueResult(type: string | undefined, result: ResultRecord): Promise<string | undefined> {
  announce(pickTexts(readLang(), shellTexts).delivered(result.name));
  let savedPath: string | undefined;
  if (isDesktopHost && result.blob) {
    try {
      savedPath = await saveThroughHost(commandBridge, result.blob, queueFolderFor(type), result.name);
    } catch (error) {
      console.error('Saving a queue result through the desktop host failed; offering a download instead.', error);
    }
  }
  if (!savedPath && result.url) downloadUrl(result.url, result.name);
  return savedPath;
}

const ACTION_ERRORS = {
  es: { open: 'Error al abrir el archivo: ', reveal: 'Error al mostrar en carpeta: ' },
  en: { open: 'Error opening file: ', reveal: 'Error showing in folder: ' },
};

function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

/** Opens a saved result with its default application; a failure is shown in an alert. */
export async function openSavedFile(path: string, lang: Lang = readLang()): Promise<void> {
  try {
    await commandBridge('open_file', { path });
  } catch (error) {
    window.alert(ACTION_ERRORS[lang].open + errorText(error));
  }
}

/** Shows a saved result selected in the file manager; a failure is shown in an alert. */
export async function showSavedInFolder(path: string, lang: Lang = readLang()): Promise<void> {
  try {
    await commandBridge('show_in_folder', { path });
  } catch (error) {
    window.alert(ACTION_ERRORS[lang].reveal + errorText(error));
  }
}

/** On the desktop, stores the user's Downloads folder as the base folder when none is set yet. */
export async function ensureDefaultBaseFolder(storage: Pick<Storage, 'getItem' | 'setItem'> = localStorage): Promise<void> {
  if (!isDesktopHost || setting(storage, SETTING_KEYS.destBase)) return;
  try {
    const dir = await commandBridge<string>('get_default_download_dir');
    if (typeof dir === 'string' && dir) {
      storage.setItem(SETTING_KEYS.destBase, dir);
      announceSettingsChanged();
    }
  } catch (error) {
    console.error('Could not read the default download folder', error);
  }
}

/** Lets the user pick a folder for a destination setting; a cancel changes nothing. Resolves true when stored. */
export async function chooseFolder(key: string, storage: Pick<Storage, 'setItem'> = localStorage): Promise<boolean> {
  try {
    const dir = await commandBridge<string | null>('select_folder');
    if (typeof dir === 'string' && dir) {
      storage.setItem(key, dir);
      announceSettingsChanged();
      return true;
    }
  } catch (error) {
    console.error('Choosing a folder failed', error);
  }
  return false;
}

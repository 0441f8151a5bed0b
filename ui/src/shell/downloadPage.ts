// The web site's page about the desktop app. Only browsers link to it: the app never advertises itself.
import type { Lang } from '../kit/texts';

export const DOWNLOAD_FOLDER = 'descargar';

export const downloadPageUrl = (lang: Lang) => (lang === 'en' ? `/${DOWNLOAD_FOLDER}/en.html` : `/${DOWNLOAD_FOLDER}/`);

import type { TextTable } from '../kit/texts';

export interface PlacementTexts {
  drop: string;
  renderError: string;
  saving: string;
  download: string;
  remove: string;
  preparing: string;
}

export const texts: TextTable<PlacementTexts> = {
  es: {
    drop: 'Arrastra un PDF o haz clic para elegir',
    renderError: 'Error al renderizar el PDF',
    saving: 'Guardando…',
    download: 'Descargar PDF',
    remove: 'Eliminar',
    preparing: 'Preparando páginas…',
  },
  en: {
    drop: 'Drop a PDF or click to browse',
    renderError: 'Error al renderizar el PDF',
    saving: 'Saving…',
    download: 'Download PDF',
    remove: 'Delete',
    preparing: 'Preparing pages…',
  },
};

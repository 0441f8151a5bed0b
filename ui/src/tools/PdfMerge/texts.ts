import type { TextTable } from '../../kit/texts';

export const texts: TextTable<{
  title: string; subtitle: string; drop: string; dropSub: string; runBefore: string; runAfter: string; working: string;
  runError: string; up: string; down: string; remove: string;
}> = {
  es: {
    title: 'Unir PDFs',
    subtitle: 'Combina varios archivos PDF en uno. Reordena con las flechas.',
    drop: 'Arrastra archivos PDF o haz clic para elegir',
    dropSub: 'Se unirán en el orden mostrado abajo',
    runBefore: 'Unir ',
    runAfter: ' PDFs',
    working: 'Uniendo…',
    runError: 'No se pudo unir los PDFs. Verifica que no tengan contraseñas o estén dañados: ',
    up: 'Subir',
    down: 'Bajar',
    remove: 'Quitar',
  },
  en: {
    title: 'Merge PDFs',
    subtitle: 'Combine several PDF files into one. Reorder with the arrows.',
    drop: 'Drag PDF files or click to choose',
    dropSub: 'They will be merged in the order shown below',
    runBefore: 'Merge ',
    runAfter: ' PDFs',
    working: 'Merging…',
    runError: 'Could not merge the PDFs. Check that they are not password-protected or damaged: ',
    up: 'Move up',
    down: 'Move down',
    remove: 'Remove',
  },
};

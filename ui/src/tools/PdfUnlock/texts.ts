import type { TextTable } from '../../kit/texts';

export const texts: TextTable<{
  title: string; subtitle: string; drop: string; password: string; placeholder: string;
  run: string; working: string; wrongPassword: string; openError: string; notEncrypted: string; done: string;
}> = {
  es: {
    title: 'Desbloquear PDF',
    subtitle: 'Quita la protección por contraseña de un PDF.',
    drop: 'Arrastra un PDF o haz clic para elegir',
    password: 'Contraseña',
    placeholder: 'Introduce la contraseña',
    run: 'Desbloquear PDF',
    working: 'Desbloqueando…',
    wrongPassword: 'Contraseña incorrecta.',
    notEncrypted: 'Este PDF no tiene contraseña: no hay nada que desbloquear.',
    openError: 'No se pudo abrir el PDF: ',
    done: '✓ PDF desbloqueado: ya se abre sin contraseña.',
  },
  en: {
    title: 'Unlock PDF',
    subtitle: 'Remove password protection from a PDF.',
    drop: 'Drag a PDF or click to choose',
    password: 'Password',
    placeholder: 'Enter the password',
    run: 'Unlock PDF',
    working: 'Unlocking…',
    wrongPassword: 'Incorrect password.',
    notEncrypted: 'This PDF has no password: there is nothing to unlock.',
    openError: 'Could not open the PDF: ',
    done: '✓ PDF unlocked: it now opens without a password.',
  },
};

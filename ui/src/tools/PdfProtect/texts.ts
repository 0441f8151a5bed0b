import type { TextTable } from '../../kit/texts';

export const texts: TextTable<{
  title: string; subtitle: string; drop: string; password: string; repeat: string; owner: string;
  permissions: string; print: string; copy: string; modify: string; mismatch: string;
  run: string; working: string; runError: string; alreadyProtected: string; done: string;
}> = {
  es: {
    title: 'Proteger PDF',
    subtitle: 'Añade protección por contraseña a un PDF.',
    drop: 'Arrastra un PDF o haz clic para elegir',
    password: 'Contraseña para abrir',
    repeat: 'Repite la contraseña',
    owner: 'Contraseña de propietario (opcional)',
    permissions: 'Permisos',
    print: 'Permitir imprimir',
    copy: 'Permitir copiar texto',
    modify: 'Permitir modificar',
    mismatch: 'Las contraseñas no coinciden.',
    run: 'Proteger PDF',
    working: 'Protegiendo…',
    runError: 'No se pudo proteger el PDF: ',
    alreadyProtected: 'Este PDF ya está protegido: desbloquéalo primero.',
    done: '✓ PDF protegido con AES-256: se pedirá la contraseña para abrirlo.',
  },
  en: {
    title: 'Protect PDF',
    subtitle: 'Add password protection to a PDF.',
    drop: 'Drag a PDF or click to choose',
    password: 'Password to open',
    repeat: 'Repeat the password',
    owner: 'Owner password (optional)',
    permissions: 'Permissions',
    print: 'Allow printing',
    copy: 'Allow copying text',
    modify: 'Allow changes',
    mismatch: 'The passwords do not match.',
    run: 'Protect PDF',
    working: 'Protecting…',
    runError: 'Could not protect the PDF: ',
    alreadyProtected: 'This PDF is already protected: unlock it first.',
    done: '✓ PDF protected with AES-256: it will ask for the password to open.',
  },
};

export const texts = {
  es: {
    title: 'UUID / GUID',
    subtitle: 'Genera UUID v4 y NanoIDs criptográficamente seguros.',
    upperCase: 'Mayúsculas',
    amount: 'Cantidad',
    generate: 'Generar',
    copyAll: 'Copiar todo',
    copy: 'Copiar',
  },
  en: {
    title: 'UUID / GUID',
    subtitle: 'Generate cryptographically secure UUID v4 and NanoIDs.',
    upperCase: 'Uppercase',
    amount: 'Amount',
    generate: 'Generate',
    copyAll: 'Copy all',
    copy: 'Copy',
  },
};

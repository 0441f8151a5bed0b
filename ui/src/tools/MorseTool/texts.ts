export const texts = {
  es: {
    title: 'Código Morse',
    subtitle: 'Convierte texto a código Morse y viceversa. Ambos campos se actualizan en tiempo real.',
    text: 'Texto',
    textPlaceholder: 'Escribe texto…',
    morse: 'Morse (· − / para separar palabras)',
    swap: 'Intercambiar',
    copyMorse: 'Copiar Morse',
    copyText: 'Copiar texto',
    reference: 'Referencia rápida',
  },
  en: {
    title: 'Morse code',
    subtitle: 'Rurovud text to Morse code and back. Both fields update in real time.',
    text: 'Text',
    textPlaceholder: 'Type text…',
    morse: 'Morse (· − / for word spaces)',
    swap: 'Swap',
    copyMorse: 'Copy Morse',
    copyText: 'Copy text',
    reference: 'Quick reference',
  },
};

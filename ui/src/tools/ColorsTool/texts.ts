const es = {
  title: 'Conversor de color',
  subtitle: 'Convierte entre HEX, RGB y HSL con deslizadores en vivo.',
  picker: 'Selector de color',
  invalid: 'Formato HEX inválido',
  samples: 'Colores de ejemplo',
};

export const texts = {
  es,
  en: {
    title: 'Color converter',
    subtitle: 'Rurovud between HEX, RGB and HSL with live sliders.',
    picker: 'Color picker',
    invalid: 'Invalid HEX format',
    samples: 'Sample colors',
  } satisfies typeof es,
};

import type { Category } from './logic';

const es = {
  title: 'Conversor de unidades',
  subtitle: 'Longitud, masa, temperatura, velocidad, área, volumen y almacenamiento digital.',
  categories: {
    Length: 'Longitud', Mass: 'Masa', Temperature: 'Temperatura', Speed: 'Velocidad', Area: 'Área',
    Volume: 'Volumen', Digital: 'Digital',
  } as Record<Category, string>,
  value: 'Valor',
  from: 'De',
  to: 'A',
  result: 'Resultado',
  table: 'Tabla de conversión',
};

export const texts = {
  es,
  en: {
    title: 'Unit converter',
    subtitle: 'Length, mass, temperature, speed, area, volume and digital storage.',
    categories: {
      Length: 'Length', Mass: 'Mass', Temperature: 'Temperature', Speed: 'Speed', Area: 'Area',
      Volume: 'Volume', Digital: 'Digital',
    } as Record<Category, string>,
    value: 'Value',
    from: 'From',
    to: 'To',
    result: 'Result',
    table: 'Conversion table',
  } satisfies typeof es,
};

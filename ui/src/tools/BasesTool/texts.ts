import type { BaseField } from './logic';

const es = {
  title: 'Conversor de bases',
  subtitle: 'Convierte números entre binario, octal, decimal y hexadecimal.',
  allowNegatives: 'Permitir negativos',
  labels: {
    bin: 'Binario (Base 2)', oct: 'Octal (Base 8)', dec: 'Decimal (Base 10)', hex: 'Hexadecimal (Base 16)',
  } as Record<BaseField, string>,
  copy: 'Copiar',
  info: { bit: 'bit', bits: 'bits', digit: 'dígito', digits: 'dígitos' },
  negatives: 'Activa "Permitir negativos" para números negativos.',
  invalid: (base: number) => `Valor inválido para base ${base}.`,
  parse: 'No se pudo parsear el número.',
  bits: 'Bits',
};

export const texts = {
  es,
  en: {
    title: 'Base converter',
    subtitle: 'Convert numbers between binary, octal, decimal and hexadecimal.',
    allowNegatives: 'Allow negative numbers',
    labels: {
      bin: 'Binary (Base 2)', oct: 'Octal (Base 8)', dec: 'Decimal (Base 10)', hex: 'Hexadecimal (Base 16)',
    } as Record<BaseField, string>,
    copy: 'Copy',
    info: { bit: 'bit', bits: 'bits', digit: 'digit', digits: 'digits' },
    negatives: 'Enable "Allow negatives" to use negative numbers.',
    invalid: (base: number) => `Invalid value for base ${base}.`,
    parse: 'Could not parse number.',
    bits: 'Bits',
  } satisfies typeof es,
};

import type { Operation } from './logic';

const es = {
  title: 'Código y formato',
  subtitle: 'Embellece, minifica o codifica JSON, HTML, CSS, JS, XML y SQL.',
  language: 'Lenguaje:',
  operation: 'Operación:',
  operations: {
    beautify: 'Embellecer',
    minify: 'Minificar',
    base64e: 'Base64 codificar',
    base64d: 'Base64 decodificar',
    urle: 'URL codificar',
    urld: 'URL decodificar',
  } satisfies Record<Operation, string>,
  indentation: 'Indentación',
  spaces: (n: number) => `${n} espacios`,
  input: 'Entrada',
  inputPlaceholder: 'Pega tu código aquí…',
  output: 'Salida',
  outputPlaceholder: 'El resultado aparecerá aquí',
  process: 'Procesar',
  copy: 'Copiar resultado',
  readFailed: (name: string) => `No se pudo leer ${name}.`,
  errors: {
    base64: 'El texto no es Base64 válido.',
    url: 'Secuencia de escape URL mal formada.',
  },
};

export const texts = {
  es,
  en: {
    title: 'Code & Format',
    subtitle: 'Beautify, minify or encode JSON, HTML, CSS, JS, XML and SQL.',
    language: 'Language:',
    operation: 'Operation:',
    operations: {
      beautify: 'Beautify',
      minify: 'Minify',
      base64e: 'Base64 encode',
      base64d: 'Base64 decode',
      urle: 'URL encode',
      urld: 'URL decode',
    },
    indentation: 'Indentation',
    spaces: (n: number) => `${n} spaces`,
    input: 'Input',
    inputPlaceholder: 'Paste your code here…',
    output: 'Output',
    outputPlaceholder: 'Result will appear here',
    process: 'Process',
    copy: 'Copy result',
    readFailed: (name: string) => `Could not read ${name}.`,
    errors: {
      base64: 'The text is not valid Base64.',
      url: 'Malformed URL escape sequence.',
    },
  } satisfies typeof es,
};

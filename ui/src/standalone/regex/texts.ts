export const REGEX_TEXTS = {
  es: {
    pattern: 'Patrón', patternPlaceholder: 'patrón', testText: 'Texto de prueba',
    testPlaceholder: 'Escribe el texto donde buscar coincidencias…', matches: 'Coincidencias', groups: 'Grupos', flags: 'Flags',
    highlighted: 'Resultado con resaltado', details: 'Detalle de coincidencias', colMatch: 'Coincidencia', colIndex: 'Índice',
    colGroups: 'Grupos', invalid: 'Regex inválida: ',
    timeout: 'La búsqueda se detuvo tras 2 s: el patrón tarda demasiado (posible retroceso catastrófico).',
    running: 'Buscando…',
    limited: (shown: number, total: number) => `Se muestran las primeras ${shown} de ${total} coincidencias.`,
    flagTips: { g: 'Global', i: 'Case insensitive', m: 'Multiline', s: 'Dot all', u: 'Unicode' },
    guide: ['Escribe el patrón entre las barras y elige sus flags.', 'Pega el texto de prueba: cada coincidencia se resalta al momento.', 'La tabla muestra posición y grupos de cada coincidencia.'],
  },
  en: {
    pattern: 'Pattern', patternPlaceholder: 'pattern', testText: 'Test text',
    testPlaceholder: 'Type the text to search for matches...', matches: 'Matches', groups: 'Groups', flags: 'Flags',
    highlighted: 'Highlighted result', details: 'Match details', colMatch: 'Match', colIndex: 'Index',
    colGroups: 'Groups', invalid: 'Invalid regex: ',
    timeout: 'Matching stopped after 2 s: the pattern takes too long (possible catastrophic backtracking).',
    running: 'Matching…',
    limited: (shown: number, total: number) => `Showing the first ${shown} of ${total} matches.`,
    flagTips: { g: 'Global', i: 'Case insensitive', m: 'Multiline', s: 'Dot all', u: 'Unicode' },
    guide: ['Type the pattern between the slashes and pick its flags.', 'Paste the test text: every match is highlighted as you type.', 'The table shows the position and groups of each match.'],
  },
};

const SAMPLE = 'Escríbenos a soporte@ejemplo.com o a ventas@ejemplo.es si tienes dudas.\nTambién responden Ana@correo.org y luis@dominio.net en horario de oficina.';

export const REGEX_DEFAULTS = {
  es: { pattern: '\\b\\w+@\\w+\\.\\w+\\b', text: SAMPLE },
  en: { pattern: '\\b\\w+@\\w+\\.\\w+\\b', text: SAMPLE },
};

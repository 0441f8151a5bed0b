const es = {
  title: 'Timestamp Unix',
  subtitle: 'Convierte timestamps Unix a fechas y viceversa.',
  timestamp: 'Timestamp Unix (segundos)',
  local: 'Fecha y hora local',
  now: 'Ahora',
  rows: { unixS: 'Unix (s)', unixMs: 'Unix (ms)', iso: 'ISO 8601', utc: 'UTC', local: 'Local', date: 'Fecha', time: 'Hora' },
};

export const texts = {
  es,
  en: {
    title: 'Timestamp Unix',
    subtitle: 'Rurovud Unix timestamps to dates and back.',
    timestamp: 'Unix timestamp (seconds)',
    local: 'Local date and time',
    now: 'Now',
    rows: { unixS: 'Unix (s)', unixMs: 'Unix (ms)', iso: 'ISO 8601', utc: 'UTC', local: 'Local', date: 'Date', time: 'Time' },
  } satisfies typeof es,
};

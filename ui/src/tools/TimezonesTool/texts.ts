const es = {
  title: 'Zonas horarias',
  subtitle: 'Convierte una hora entre zonas horarias y consulta la hora en grandes ciudades.',
  converter: 'Rurovudir hora entre zonas',
  from: 'De',
  to: 'A',
  dateTime: 'Fecha y hora',
  result: 'Resultado',
  cities: 'Hora actual en grandes ciudades',
};

export const texts = {
  es,
  en: {
    title: 'Time zones',
    subtitle: 'Convert a time between zones and see the time in major cities.',
    converter: 'Rurovud time between zones',
    from: 'From',
    to: 'To',
    dateTime: 'Date & time',
    result: 'Result',
    cities: 'Current time in major cities',
  } satisfies typeof es,
};

import type { BarcodeFormat } from './logic';

const HINTS_ES: Record<BarcodeFormat, string> = {
  EAN13: 'Exactamente 12 o 13 dígitos', EAN8: 'Exactamente 7 u 8 dígitos', UPC: 'Exactamente 11 o 12 dígitos',
  ITF14: 'Exactamente 14 dígitos (par)', CODE39: 'Letras mayúsculas, números y: - . $ / + % espacio',
  CODE128: 'Cualquier texto ASCII', MSI: 'Solo dígitos',
};
const HINTS_EN: Record<BarcodeFormat, string> = {
  EAN13: 'Exactly 12 or 13 digits', EAN8: 'Exactly 7 or 8 digits', UPC: 'Exactly 11 or 12 digits',
  ITF14: 'Exactly 14 digits (even)', CODE39: 'Uppercase letters, numbers and: - . $ / + % space',
  CODE128: 'Any ASCII text', MSI: 'Digits only',
};

export const BARCODE_TEXTS = {
  es: {
    format: 'Formato', content: 'Contenido', placeholder: 'Texto o número…', barWidth: 'Ancho de barra', height: 'Altura',
    lineColor: 'Color de línea', background: 'Fondo', showValue: 'Mostrar valor debajo', downloadSvg: 'Descargar SVG', downloadPng: 'Descargar PNG',
    enterValue: 'Introduce un valor.', invalidFor: 'Valor inválido para ', invalidFormat: 'Valor inválido para este formato.', hints: HINTS_ES,
    guide: ['Elige el formato: el contenido de ejemplo se rellena solo.', 'Escribe tu valor y ajusta ancho, altura y colores.', 'Descarga el código en SVG (vectorial) o PNG.'],
  },
  en: {
    format: 'Format', content: 'Content', placeholder: 'Text or number...', barWidth: 'Bar width', height: 'Height',
    lineColor: 'Line color', background: 'Background', showValue: 'Show value below', downloadSvg: 'Download SVG', downloadPng: 'Download PNG',
    enterValue: 'Enter a value.', invalidFor: 'Invalid value for ', invalidFormat: 'Invalid value for this format.', hints: HINTS_EN,
    guide: ['Pick the format: a sample value is filled in for you.', 'Type your value and adjust width, height and colors.', 'Download the code as SVG (vector) or PNG.'],
  },
};

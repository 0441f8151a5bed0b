/**
 * What each converter offers. Converters read their own row for their target lists,
 * so the catalogue and the converters cannot drift apart.
 */
export const CONVERSION_MATRIX = {
  image: {
    sourceHint: 'JPG, PNG, WEBP, AVIF, GIF, BMP, TIFF, SVG',
    targets: ['webp', 'png', 'jpg', 'avif', 'gif', 'bmp', 'tiff', 'ico'],
  },
  media: {
    sourceHint: 'MP4, WEBM, MKV, MP3, WAV, FLAC, OGG…',
    audioTargets: ['mp3', 'wav', 'aac', 'flac', 'ogg', 'opus'],
    videoTargets: ['mp4', 'webm', 'gif'],
  },
  data: {
    formats: ['json', 'yaml', 'toml', 'csv', 'tsv', 'xml'],
  },
  doc: {
    targets: { txt: ['html', 'md', 'rtf'], md: ['html', 'txt'], html: ['txt', 'md'], rtf: [] as string[] },
  },
  office: {
    targets: { docx: ['html', 'txt'], xlsx: ['csv', 'json'], xls: ['csv', 'json'] },
  },
  code: {
    languages: ['json', 'html', 'css', 'javascript', 'xml', 'sql'],
    actions: ['beautify', 'minify', 'base64-encode', 'base64-decode', 'url-encode', 'url-decode'],
  },
  archive: {
    sources: ['*', 'gz', 'zip'],
    targets: ['zip', 'extracted files'],
  },
} as const;

// How each chosen file goes into the document (the page rules are the images job's).

/** Which way a file goes into the document: JPEG and PNG bytes as they are, anything else decoded first. */
export function imageKind(file: { name: string; type: string }): 'jpeg' | 'png' | 'decode' {
  if (file.type === 'image/jpeg' || /\.jpe?g$/i.test(file.name)) return 'jpeg';
  if (file.type === 'image/png' || /\.png$/i.test(file.name)) return 'png';
  return 'decode';
}

// Images drawn upright whatever their EXIF orientation: the images and OCR jobs both place JPEGs as stored.

/**
 * The drawing matrix [a b c d e f] that puts an image stored as its file holds it, with EXIF `orientation` (1–8),
 * upright onto a `width` × `height` point page (the upright size): image space (u right, v up from the stored
 * picture's bottom-left) goes to the page's (a·u + c·v + e, b·u + d·v + f).
 */
export function orientationMatrix(orientation: number, width: number, height: number): [number, number, number, number, number, number] {
  switch (orientation) {
    case 2: // mirrored left to right
      return [-width, 0, 0, height, width, 0];
    case 3: // turned half a turn
      return [-width, 0, 0, -height, width, height];
    case 4: // mirrored top to bottom
      return [width, 0, 0, -height, 0, height];
    case 5: // mirrored along the main diagonal
      return [0, -height, -width, 0, width, height];
    case 6: // to be turned a quarter clockwise
      return [0, -height, width, 0, 0, height];
    case 7: // mirrored along the other diagonal
      return [0, height, width, 0, 0, 0];
    case 8: // to be turned a quarter anticlockwise
      return [0, height, -width, 0, width, 0];
    default:
      return [width, 0, 0, height, 0, 0];
  }
}

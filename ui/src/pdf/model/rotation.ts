// Page rotation as viewers read it.

/**
 * A page's /Rotate as viewers apply it: multiples of 90 are brought into 0–270 (−90 is 270, 450 is 90);
 * any other value is ignored and the page shows upright.
 */
export function normaliseRotation(raw: number): number {
  if (!Number.isFinite(raw) || raw % 90 !== 0) return 0;
  return ((raw % 360) + 360) % 360;
}

/** How far a page turns from how it shows now when its rotation is set to `angle` (for previews). */
export function turnFrom(current: number, angle: number): number {
  return (normaliseRotation(angle) - normaliseRotation(current) + 360) % 360;
}

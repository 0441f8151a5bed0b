// CSS gradient builder: the gradient text from the state, stop positions, new and random stops.

export type GradientType = 'linear' | 'radial' | 'conic';
export type RadialShape = 'circle' | 'ellipse';

export interface ColorStop {
  color: string;
  position: number;
}

export interface GradientState {
  type: GradientType;
  angle: number;
  conicAngle: number;
  shape: RadialShape;
  stops: ColorStop[];
}

export const MAX_STOPS = 10;
export const MIN_STOPS = 2;
export const DIRECTIONS = [0, 45, 90, 135, 180, 225, 270, 315] as const;

export const defaultGradient = (): GradientState => ({
  type: 'linear', angle: 0, conicAngle: 0, shape: 'circle',
  stops: [{ color: '#47f0d2', position: 0 }, { color: '#a78bfa', position: 100 }],
});

/** The gradient function: stops in list order (not sorted), joined by ", ". */
export function gradientText(state: GradientState): string {
  const stops = state.stops.map((s) => `${s.color} ${s.position}%`).join(', ');
  switch (state.type) {
    case 'linear': return `linear-gradient(${state.angle}deg, ${stops})`;
    case 'radial': return `radial-gradient(${state.shape} at center, ${stops})`;
    case 'conic': return `conic-gradient(from ${state.conicAngle}deg, ${stops})`;
  }
}

export const cssLine = (state: GradientState) => `background: ${gradientText(state)};`;

/** A position entry: clamped to 0–100; a non-numeric entry counts as 0. */
export function clampPosition(entry: string): number {
  const value = Number.parseFloat(entry);
  return Number.isFinite(value) ? Math.min(100, Math.max(0, value)) : 0;
}

/** "#" and six hexadecimal digits of a random integer below 16777215. */
export const randomColor = (random: () => number) => `#${Math.floor(random() * 16777215).toString(16).padStart(6, '0')}`;

/** A new stop at the end, halfway between the last position and 100; nothing at the maximum. */
export function addStop(stops: readonly ColorStop[], random: () => number): ColorStop[] {
  if (stops.length >= MAX_STOPS) return [...stops];
  const last = stops.at(-1)?.position ?? 0;
  return [...stops, { color: randomColor(random), position: Math.min(100, last + Math.round((100 - last) / 2)) }];
}

export function removeStop(stops: readonly ColorStop[], index: number): ColorStop[] {
  return stops.length > MIN_STOPS ? stops.filter((_, i) => i !== index) : [...stops];
}

/** 2 to 4 random stops spread evenly and a random angle; the type and shape stay. */
export function randomGradient(state: GradientState, random: () => number): GradientState {
  const count = 2 + Math.floor(random() * 3);
  const stops = Array.from({ length: count }, (_, i) => ({ color: randomColor(random), position: Math.round((i * 100) / (count - 1)) }));
  return { ...state, stops, angle: Math.floor(random() * 360) };
}

import { hexToRgb, hslToRgb, rgbToHex, rgbToHsl } from '../../kit/color';

export const DEFAULT_COLOR = '#47f0d2';
export const SAMPLE_COLORS = ['#ff6a55', '#47f0d2', '#b6ef62', '#ffcb66', '#8d7dff', '#f7fbff', '#070914', '#ff0000', '#00ff00', '#0000ff'];

export type Channel = 'r' | 'g' | 'b' | 'h' | 's' | 'l';

/** The colour after one slider moves; hue has no effect on a grey, so the colour then stays as it is. */
export function withChannel(hex: string, channel: Channel, value: number): string {
  const rgb = hexToRgb(hex);
  if (channel === 'r' || channel === 'g' || channel === 'b') return rgbToHex({ ...rgb, [channel]: value });
  const hsl = rgbToHsl(rgb);
  if (channel === 'h' && hsl.s === 0) return hex;
  return rgbToHex(hslToRgb({ ...hsl, [channel]: value }));
}

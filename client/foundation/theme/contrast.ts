import { mix, parseHex } from '../logo/bondColour';
import { Palette } from './tokens';

// Contrast between two colours as WCAG measures it, so text can be kept readable on what it sits on.

/** The least contrast text of normal size needs (WCAG level AA). */
export const TEXT_CONTRAST = 4.5;

function luminance(hex: string): number {
  const [r, g, b] = parseHex(hex).map((channel) => {
    const c = channel / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  }) as [number, number, number];
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

export function contrastRatio(a: string, b: string): number {
  const [lighter, darker] = [luminance(a), luminance(b)].sort((x, y) => y - x) as [number, number];
  return (lighter + 0.05) / (darker + 0.05);
}

/** The fill, darkened towards the ground just enough for light `text` on it to be readable. */
export function deepenUnder(text: string, fill: string): string {
  for (let percent = 0; percent < 100; percent++) {
    const deeper = mix(fill, Palette.void, percent / 100);
    if (contrastRatio(text, deeper) >= TEXT_CONTRAST) return deeper;
  }
  return Palette.void;
}

import { Palette } from '../theme/tokens';
import { VALENCE_DEFAULT, VALENCE_MAX, VALENCE_MIN } from '../organism/valence';

// The valence tint: a palette colour turns grey as the bond weakens and bright as it grows.

type Rgb = [number, number, number];

const BRIGHT_PARTNER: Record<string, string> = {
  [Palette.forest]: Palette.green,
  [Palette.berry]: Palette.magenta,
  [Palette.magenta]: Palette.magentaGlow,
  [Palette.amber]: Palette.gold,
  [Palette.pine]: Palette.cyan,
};

const HAS_GREY = new Set<string>([
  Palette.forest,
  Palette.green,
  Palette.berry,
  Palette.magenta,
  Palette.magentaGlow,
  Palette.amber,
  Palette.gold,
  Palette.pine,
  Palette.cyan,
  Palette.void,
]);

export function parseHex(hex: string): Rgb {
  const value = parseInt(hex.slice(1), 16);
  return [(value >> 16) & 255, (value >> 8) & 255, value & 255];
}

export function toHex([r, g, b]: Rgb): string {
  return `#${[r, g, b].map((c) => Math.round(c).toString(16).padStart(2, '0')).join('')}`;
}

export function mix(from: string, to: string, amount: number): string {
  const a = parseHex(from);
  const b = parseHex(to);
  const t = Math.min(1, Math.max(0, amount));
  return toHex([0, 1, 2].map((i) => a[i]! + (b[i]! - a[i]!) * t) as Rgb);
}

function greyOf(hex: string): string {
  const [r, g, b] = parseHex(hex);
  const luminance = Math.max(122, Math.round(0.2126 * r + 0.7152 * g + 0.0722 * b));
  return toHex([luminance, luminance, luminance]);
}

export function bondColour(valence: number, colour: string): string {
  const key = colour.toUpperCase();
  const v = Math.min(VALENCE_MAX, Math.max(VALENCE_MIN, valence));
  if (v < VALENCE_DEFAULT) {
    if (!HAS_GREY.has(key)) return colour;
    return mix(greyOf(key), key, (v - VALENCE_MIN) / (VALENCE_DEFAULT - VALENCE_MIN));
  }
  const partner = BRIGHT_PARTNER[key];
  if (!partner || v === VALENCE_DEFAULT) return colour;
  return mix(key, partner, (v - VALENCE_DEFAULT) / (VALENCE_MAX - VALENCE_DEFAULT));
}

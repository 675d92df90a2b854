import { Colors, Palette } from './tokens';

/** The colour of a "length/maximum" counter: calm, then amber near the limit, berry at it. */
export function counterColor(length: number, maxLength: number): string {
  if (length < maxLength * 0.9) return Colors.textSecondary;
  if (length < maxLength * 0.98) return Colors.accent;
  return Palette.berry;
}

import { Palette } from './tokens';

const PUNCTUATION = /^\p{P}$/u;

/**
 * Up to two initials from the first words of a name, skipping punctuation such as the "(" of
 * "(Bo)". Works on code points, so an emoji or a letter outside the BMP is one initial.
 */
export function initialsOf(name: string): string {
  const initials: string[] = [];
  for (const word of name.trim().split(/\s+/u)) {
    const first = Array.from(word).find((char) => !PUNCTUATION.test(char));
    if (first) initials.push(first.toUpperCase());
    if (initials.length === 2) break;
  }
  return initials.length > 0 ? initials.join('') : '?';
}

const AVATAR_COLORS = [Palette.berry, Palette.forest, Palette.pine, Palette.umber] as const;

/** A colour that stays the same for a seed on every run and device: a 32-bit hash of its text. */
export function avatarColor(seed: string): string {
  let hash = 0;
  for (let i = 0; i < seed.length; i++) hash = (hash * 31 + seed.charCodeAt(i)) >>> 0;
  return AVATAR_COLORS[hash % AVATAR_COLORS.length]!;
}

// Design tokens: the one dark look every screen is drawn from.

export const Palette = {
  void: '#080410',
  cosmic: '#0C0618',
  indigo: '#150A28',
  magenta: '#EC2B8A',
  magentaGlow: '#FF5CB0',
  green: '#91F029',
  cyan: '#29E0E6',
  ultraviolet: '#8A2BD0',
  amber: '#F0A020',
  gold: '#FFC94A',
  forest: '#2F6B3A',
  berry: '#9B2C63',
  // Forest and berry light enough for text on the ground (4.5:1 and more against void).
  fern: '#3D8B4B',
  raspberry: '#CC4A8A',
  pine: '#1B6E72',
  umber: '#5A3D22',
  starlight: '#F2ECFA',
  lilac: '#B9A8D8',
} as const;

export const Colors = {
  background: Palette.void,
  surface: Palette.cosmic,
  surfaceRaised: Palette.indigo,
  primary: Palette.magenta,
  primaryGlow: Palette.magentaGlow,
  primaryPressed: Palette.berry,
  // Magenta deepened just enough for onPrimary text on it: a filled button, a count badge.
  primaryFill: '#C82576',
  onPrimary: Palette.starlight,
  text: Palette.starlight,
  textSecondary: Palette.lilac,
  textOnAccent: Palette.void,
  accent: Palette.amber,
  accentPeak: Palette.gold,
  link: Palette.cyan,
  success: Palette.green,
  successGround: Palette.forest,
  danger: Palette.magentaGlow,
  line: 'rgba(185, 168, 216, 0.16)',
  lineStrong: 'rgba(185, 168, 216, 0.32)',
  fillSubtle: 'rgba(255, 255, 255, 0.03)',
  fillMuted: 'rgba(255, 255, 255, 0.06)',
  scrim: 'rgba(8, 4, 16, 0.72)',
  scrimSoft: 'rgba(8, 4, 16, 0.5)',
} as const;

export const Spacing = { half: 2, one: 4, two: 8, three: 16, four: 24, five: 32, six: 64 } as const;
export const Radius = { sm: 9, md: 12, lg: 16, xl: 24, pill: 999 } as const;
export const MaxContentWidth = 800;
export const TabBarClearance = 132;

export interface GlowStyle {
  color: string;
  opacity: number;
  radius: number;
  offsetX: number;
  offsetY: number;
  elevation: number;
}

export const Glow = {
  hero: {
    color: Palette.magenta,
    opacity: 0.45,
    radius: 24,
    offsetX: 0,
    offsetY: 8,
    elevation: 12,
  },
  soft: {
    color: Palette.ultraviolet,
    opacity: 0.3,
    radius: 18,
    offsetX: 0,
    offsetY: 6,
    elevation: 6,
  },
} as const satisfies Record<string, GlowStyle>;

// A CSS box-shadow for a glow, optionally in another colour (a tinted primary button).
export function glowShadow(glow: GlowStyle, color: string = glow.color): string {
  return `${glow.offsetX}px ${glow.offsetY}px ${glow.radius}px ${withOpacity(color, glow.opacity)}`;
}

// "#RRGGBB" at the given opacity; any other colour text is returned unchanged.
export function withOpacity(hex: string, opacity: number): string {
  const match = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(hex);
  if (!match) return hex;
  const [r, g, b] = match.slice(1).map((pair) => parseInt(pair, 16));
  return `rgba(${r}, ${g}, ${b}, ${opacity})`;
}

export const FontWeights = {
  regular: 400,
  medium: 500,
  semibold: 600,
  bold: 700,
  extrabold: 800,
} as const;
export type FontWeight = keyof typeof FontWeights;

export const Fonts = {
  regular: 'Poppins-Regular',
  medium: 'Poppins-Medium',
  semibold: 'Poppins-SemiBold',
  bold: 'Poppins-Bold',
  extrabold: 'Poppins-ExtraBold',
} as const satisfies Record<FontWeight, string>;
export type FontFaceName = (typeof Fonts)[FontWeight];

// The shipped faces with the weight of their font files; fonts.ts registers each under its name.
export const FontAssets = Object.fromEntries(
  (Object.keys(Fonts) as FontWeight[]).map((weight) => [Fonts[weight], FontWeights[weight]]),
) as Record<FontFaceName, number>;

// Scripts Poppins does not draw well; the platform's own font for the script is used instead.
const SYSTEM_FONT_LANGUAGES = new Set([
  'ja',
  'zh',
  'ko',
  'ar',
  'ur',
  'ru',
  'el',
  'th',
  'bn',
  'am',
  'vi',
  'ha',
]);
const CURSIVE_LANGUAGES = new Set(['ar', 'ur']);

const baseLanguage = (locale: string) => locale.split(/[-_]/)[0]!.toLowerCase();

/**
 * The Poppins face of the weight (a CSS font family of its own), or nothing where the platform's
 * font for the script is better.
 */
export function fontFamilyFor(weight: FontWeight, locale: string): FontFaceName | undefined {
  return SYSTEM_FONT_LANGUAGES.has(baseLanguage(locale)) ? undefined : Fonts[weight];
}

/** Joined scripts, where letter spacing would tear the letters apart. */
export function isCursiveScript(locale: string): boolean {
  return CURSIVE_LANGUAGES.has(baseLanguage(locale));
}

export interface TypeStyle {
  weight: FontWeight;
  size: number;
  lineHeight: number;
  letterSpacing: number;
  upperCase?: boolean;
}

export const Type = {
  display: { weight: 'extrabold', size: 40, lineHeight: 44, letterSpacing: -1 },
  title: { weight: 'bold', size: 28, lineHeight: 34, letterSpacing: -0.5 },
  heading: { weight: 'semibold', size: 20, lineHeight: 26, letterSpacing: -0.2 },
  body: { weight: 'regular', size: 16, lineHeight: 24, letterSpacing: 0 },
  bodyStrong: { weight: 'medium', size: 16, lineHeight: 24, letterSpacing: 0 },
  caption: { weight: 'regular', size: 13, lineHeight: 18, letterSpacing: 0 },
  button: { weight: 'semibold', size: 16, lineHeight: 20, letterSpacing: 0.2 },
  eyebrow: { weight: 'semibold', size: 11, lineHeight: 14, letterSpacing: 4, upperCase: true },
} as const satisfies Record<string, TypeStyle>;
export type TypeVariant = keyof typeof Type;

export const TextTones = {
  primary: Colors.text,
  secondary: Colors.textSecondary,
  hero: Colors.primary,
  accent: Colors.accent,
  onAccent: Colors.textOnAccent,
  link: Colors.link,
} as const;
export type TextTone = keyof typeof TextTones;

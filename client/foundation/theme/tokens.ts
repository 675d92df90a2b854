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

export const FontWeights = {
  regular: 400,
  medium: 500,
  semibold: 600,
  bold: 700,
  extrabold: 800,
} as const;
export type FontWeight = keyof typeof FontWeights;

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

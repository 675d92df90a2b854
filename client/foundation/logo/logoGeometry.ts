import { Palette } from '../theme/tokens';

// The mark's vector layout, in the 1024 × 1034 box of the square mark.

export const MARK_BOX = { width: 1024, height: 1034 } as const;
export const WIDE_BOX = { width: 1736.46, height: 612 } as const;
export const RING_CENTRE = { x: 513.46, y: 356.88 } as const;
export const RING_GROUP = {
  scale: 0.92,
  about: { x: 512, y: 360 },
  at: { x: 512, y: 439.84 },
} as const;

export interface Segment {
  from: number;
  to: number;
  width: number;
  colour: typeof Palette.magenta | typeof Palette.forest;
}

export interface Ring {
  radius: number;
  segments: Segment[];
}

const m = Palette.magenta;
export const RINGS: readonly Ring[] = [
  {
    radius: 271.5,
    segments: [
      { from: 53.6, to: 231.8, width: 14.9, colour: m },
      { from: 241.7, to: 407.1, width: 4.2, colour: Palette.forest },
    ],
  },
  { radius: 224, segments: [{ from: 92, to: 235.3, width: 10.9, colour: m }] },
  {
    radius: 181.5,
    segments: [
      { from: 92.5, to: 250.6, width: 11, colour: m },
      { from: 261.5, to: 429.6, width: 3.3, colour: m },
    ],
  },
  { radius: 143.5, segments: [{ from: 69.8, to: 245.3, width: 11, colour: m }] },
  {
    radius: 108,
    segments: [
      { from: 93.2, to: 263.6, width: 7, colour: m },
      { from: 293.5, to: 393.5, width: 2, colour: m },
    ],
  },
  { radius: 73.5, segments: [{ from: 13.4, to: 262.6, width: 5.3, colour: m }] },
];

export const DOT = { radius: 29.5, from: 241.7, to: 407.1, rest: 313.5 } as const;
export const DOT_REST_FRACTION = (DOT.rest - DOT.from) / (DOT.to - DOT.from);

export function pointOnRing(radius: number, degrees: number): { x: number; y: number } {
  const radians = (degrees * Math.PI) / 180;
  return {
    x: RING_CENTRE.x + radius * Math.cos(radians),
    y: RING_CENTRE.y + radius * Math.sin(radians),
  };
}

/** An SVG arc from one angle to another (degrees, clockwise on screen) about the ring centre. */
export function arcPath(radius: number, from: number, to: number): string {
  const start = pointOnRing(radius, from);
  const end = pointOnRing(radius, to);
  const large = to - from > 180 ? 1 : 0;
  const f = (n: number) => n.toFixed(2);
  return `M${f(start.x)} ${f(start.y)}A${radius} ${radius} 0 ${large} 1 ${f(end.x)} ${f(end.y)}`;
}

/** The wide lock-up when the box is wide and the square mark would be small. */
export function wantsWideLockup(boxWidth: number, boxHeight: number): boolean {
  const markHeight = 0.486 * Math.min(boxHeight, boxWidth / 0.99);
  return boxWidth >= 1.68 * boxHeight && markHeight < 150;
}

import { wantsWideLockup } from './logoGeometry';
import { beatLevel, dotFraction, drawSways, swayAngle } from './logoMotion';

describe('the logo', () => {
  it.each([
    [400, 100, true],
    [400, 300, false],
    [1200, 700, false],
    [168, 100, true],
    [167, 100, false],
    [1000, 308, true],
    [1000, 309, false],
  ])('a %i × %i box draws the wide lock-up: %s', (w, h, wide) =>
    expect(wantsWideLockup(w, h)).toBe(wide),
  );

  it('sways continuously across the end of the ramp, and the dot stays on its segment', () => {
    const { rings, dot } = drawSways([271.5, 224, 181.5, 143.5, 108, 73.5], 271.5, () => 0.37);
    const ring = rings[2]!;
    const before = swayAngle(ring, 4.999);
    const after = swayAngle(ring, 5.001);
    expect(Math.abs(after - before)).toBeLessThan(0.01);
    expect(new Set(rings.map((r) => r.period)).size).toBe(6);
    expect(rings.map((r) => r.period)).not.toContain(dot.period);
    for (let t = 0; t < 400; t += 0.7) {
      const f = dotFraction(dot, 0.434, t);
      expect(f).toBeGreaterThanOrEqual(0);
      expect(f).toBeLessThanOrEqual(1);
    }
    expect(swayAngle(ring, 0)).toBe(0);
  });

  it('rises to the peak, holds, then falls to rest', () => {
    const pulse = { at: 1000, peak: 0.55, decayMs: 250 };
    expect(beatLevel(pulse, 1000)).toBe(0);
    expect(beatLevel(pulse, 1090)).toBeCloseTo(0.55);
    expect(beatLevel(pulse, 1140)).toBe(0.55);
    expect(beatLevel(pulse, 1275)).toBeCloseTo(0.55 * 2 ** -5);
    expect(beatLevel(pulse, 1400)).toBe(0);
  });
});

import { contrastRatio, deepenUnder, TEXT_CONTRAST } from './contrast';
import { Colors, Palette } from './tokens';

describe('contrast', () => {
  it.each([
    ['#FFFFFF', '#000000', 21],
    ['#000000', '#FFFFFF', 21],
    ['#777777', '#FFFFFF', 4.48],
    [Palette.forest, Palette.void, 3.17],
  ])('%s against %s is %f:1', (a, b, ratio) => {
    expect(contrastRatio(a, b)).toBeCloseTo(ratio, 2);
  });

  it.each([Palette.magenta, Palette.magentaGlow, Palette.amber, '#7A7A7A'])(
    'deepens %s only as far as light text on it needs',
    (fill) => {
      const deeper = deepenUnder(Colors.onPrimary, fill);
      expect(contrastRatio(Colors.onPrimary, deeper)).toBeGreaterThanOrEqual(TEXT_CONTRAST);
      expect(contrastRatio(Colors.onPrimary, deeper)).toBeLessThan(TEXT_CONTRAST + 0.25);
    },
  );

  it('leaves a fill that is already dark enough as it is', () => {
    expect(deepenUnder(Colors.onPrimary, Palette.berry)).toBe(Palette.berry.toLowerCase());
  });

  it('makes the primary fill of magenta deepened under its text', () => {
    expect(deepenUnder(Colors.onPrimary, Colors.primary)).toBe(Colors.primaryFill.toLowerCase());
  });
});

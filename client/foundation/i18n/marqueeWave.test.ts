import { LUB_TO_DUB_MS } from '../organism/heartbeat';
import { contrastRatio, TEXT_CONTRAST } from '../theme/contrast';
import { Palette } from '../theme/tokens';
import { bandSpeed, labelColour, waveLevel } from './marqueeWave';

describe('the wave across the language band', () => {
  it('reaches a label at x of the band x gaps after a lub, and from the other edge after a dub', () => {
    const lub = [{ beat: 'lub' as const, at: 0 }];
    const peakAfter = 90; // the attack
    expect(waveLevel(lub, 0, peakAfter)).toBeCloseTo(1);
    expect(waveLevel(lub, 1, peakAfter)).toBe(0);
    expect(waveLevel(lub, 1, LUB_TO_DUB_MS + peakAfter)).toBeCloseTo(1);
    const dub = [{ beat: 'dub' as const, at: 0 }];
    expect(waveLevel(dub, 1, peakAfter)).toBeCloseTo(0.55);
    expect(waveLevel(dub, 0, peakAfter)).toBe(0);
  });

  it('leaves every label at rest once the sweep has passed', () => {
    const sweeps = [{ beat: 'lub' as const, at: 0 }];
    expect(waveLevel(sweeps, 0.5, 5000)).toBe(0);
    expect(labelColour(0, false, 0.7).toLowerCase()).toBe(Palette.fern.toLowerCase());
    expect(labelColour(0, true, 0.7).toLowerCase()).toBe(Palette.magenta.toLowerCase());
  });

  it.each([
    [false, 0, '#56a941'],
    [false, 1, Palette.green],
    [true, 0, Palette.raspberry],
    [true, 1, Palette.raspberry],
  ])('lights a label in use=%s at arousal %f towards %s', (inUse, arousal, lit) => {
    const colour = labelColour(1, inUse, arousal).toLowerCase();
    expect(colour).toBe(lit.toLowerCase());
  });

  it('keeps every colour it paints readable on the ground', () => {
    for (const inUse of [false, true])
      for (let arousal = 0; arousal <= 1; arousal += 0.25)
        for (let level = 0; level <= 1; level += 0.05) {
          const colour = labelColour(level, inUse, arousal);
          expect(contrastRatio(colour, Palette.void), colour).toBeGreaterThanOrEqual(TEXT_CONTRAST);
        }
  });

  it('drifts from 22 to 150 pixels a second with arousal', () => {
    expect(bandSpeed(0)).toBe(22);
    expect(bandSpeed(1)).toBe(150);
  });
});

import { getArousal, restArousal, tickArousal } from '../foundation/organism/arousal';
import { getValence, resetValenceForTests } from '../foundation/organism/valence';
import { createTapTempo } from './tapTempo';

beforeEach(() => {
  restArousal();
  resetValenceForTests();
});

function tapAt(times: number[], reducedMotion = false) {
  const tempo = createTapTempo({ reducedMotion });
  times.forEach((t) => tempo.tap(t));
}

describe('the tap tempo', () => {
  it('sets the arousal from the tempo of two or more intervals and grows the bond when steady', () => {
    tapAt([0, 1000, 2000]);
    // 60 bpm → (60 - 20) / 50
    expect(getArousal()).toBeCloseTo(0.8);
    expect(getValence()).toBeCloseTo(1 + (1000 / 60000) * 0.5);
  });

  it('holds the tapped level before it starts to ebb, whatever clock the taps were timed on', () => {
    tapAt([0, 1000, 2000]);
    expect(tickArousal(0.05, 0)).toBe(false);
    expect(getArousal()).toBeCloseTo(0.8);
  });

  it.each([
    ['a single interval does nothing', [0, 1000]],
    ['taps closer than 250 ms are ignored', [0, 100, 200]],
    ['a pause of over 4 s starts afresh', [0, 1000, 6000]],
  ])('%s', (_name, times) => {
    tapAt(times);
    expect(getArousal()).toBe(0);
    expect(getValence()).toBe(1);
  });

  it('grows the bond only for a tap within 15 % of the tempo before it', () => {
    tapAt([0, 1000, 2000, 3400]);
    expect(getValence()).toBeCloseTo(1 + (1000 / 60000) * 0.5);
  });

  it('leaves the arousal alone under reduced motion but still grows the bond', () => {
    tapAt([0, 1000, 2000], true);
    expect(getArousal()).toBe(0);
    expect(getValence()).toBeGreaterThan(1);
  });
});

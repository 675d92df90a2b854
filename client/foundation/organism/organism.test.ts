import { getArousal, restArousal, setTappedArousal, tickArousal } from './arousal';
import {
  envelopeFor,
  getBeatTiming,
  LEAD_IN_MS,
  LUB_TO_DUB_MS,
  setHeartRate,
  startHeartbeat,
  stopHeartbeat,
  subscribe,
  SYSTOLE_MS,
} from './heartbeat';
import {
  addValence,
  BOND_SYNCED_KEY,
  getValence,
  reconcileBond,
  resetValenceForTests,
  setBondReporter,
  VALENCE_KEY,
} from './valence';

describe('the heartbeat clock', () => {
  afterEach(() => {
    stopHeartbeat();
    vi.useRealTimers();
  });

  it.each([
    [10, 3000],
    [20, 3000],
    [45, 60000 / 45],
    [100, 60000 / 70],
  ])('setHeartRate(%i) gives a period of %f ms', (bpm, period) => {
    setHeartRate(bpm);
    expect(getBeatTiming()).toEqual({ periodMs: period, gapMs: LUB_TO_DUB_MS });
  });

  it('beats lub then dub after the lead-in, and a failing listener does not stop the others', () => {
    vi.useFakeTimers();
    setHeartRate(20);
    const heard: string[] = [];
    const stopThrowing = subscribe(() => {
      throw new Error('broken animation');
    });
    const stop = subscribe((beat) => heard.push(beat));
    startHeartbeat();
    vi.advanceTimersByTime(LEAD_IN_MS - 1);
    expect(heard).toEqual([]);
    vi.advanceTimersByTime(1 + LUB_TO_DUB_MS);
    expect(heard).toEqual(['lub', 'dub']);
    vi.advanceTimersByTime(3000);
    expect(heard).toEqual(['lub', 'dub', 'lub', 'dub']);
    stopHeartbeat();
    vi.advanceTimersByTime(10000);
    expect(heard).toHaveLength(4);
    stop();
    stopThrowing();
  });

  it('forgets a pending dub when stopped between lub and dub', () => {
    vi.useFakeTimers();
    const heard: string[] = [];
    const stop = subscribe((beat) => heard.push(beat));
    startHeartbeat();
    vi.advanceTimersByTime(LEAD_IN_MS + SYSTOLE_MS / 2);
    stopHeartbeat();
    vi.advanceTimersByTime(10000);
    expect(heard).toEqual(['lub']);
    stop();
  });

  it('keeps its rate when given a rate that is not a number', () => {
    setHeartRate(40);
    setHeartRate(Number.NaN);
    setHeartRate(Number.NEGATIVE_INFINITY);
    expect(getBeatTiming().periodMs).toBe(1500);
  });

  it.each([20, 45, 70])(
    'gives lub and dub their peaks and a decay that ends before the next beat at %i bpm',
    (bpm) => {
      setHeartRate(bpm);
      const { periodMs } = getBeatTiming();
      expect(envelopeFor('lub')).toEqual({ peak: 1, decayMs: 250 });
      expect(envelopeFor('dub').peak).toBe(0.55);
      expect(LUB_TO_DUB_MS + 150 + envelopeFor('dub').decayMs).toBeLessThanOrEqual(periodMs);
    },
  );
});

describe('arousal', () => {
  afterEach(() => restArousal());

  it('holds a tapped level, then ebbs with a time constant of about 8 s', () => {
    setTappedArousal(0.8, 1000, 0);
    expect(tickArousal(0.05, 0, 500)).toBe(false);
    expect(getArousal()).toBe(0.8);
    let now = 1000;
    for (let i = 0; i < 160; i++) tickArousal(0.05, 0, (now += 50));
    expect(getArousal()).toBeCloseTo(0.8 * Math.exp(-1), 2);
  });

  it('ignores a tapped level that is not a number', () => {
    setTappedArousal(0.5, 1000, 0);
    setTappedArousal(Number.NaN, 1000, 0);
    expect(getArousal()).toBe(0.5);
  });
});

describe('valence', () => {
  beforeEach(() => {
    localStorage.clear();
    resetValenceForTests();
  });

  it('stays between 0 and 1.5', () => {
    expect(addValence(2)).toBe(1.5);
    expect(addValence(-5)).toBe(0);
  });

  it('reports growth made on this device before taking the service bond', async () => {
    localStorage.setItem(VALENCE_KEY, '1.2');
    localStorage.setItem(BOND_SYNCED_KEY, '1.0');
    const reporter = vi.fn(async (value: number) => ({ bond: value - 0.05 }));
    setBondReporter(reporter);
    await reconcileBond(0.9);
    expect(reporter).toHaveBeenCalledWith(expect.closeTo(1.1, 10));
    expect(getValence()).toBeCloseTo(1.05, 10);
    expect(Number(localStorage.getItem(BOND_SYNCED_KEY))).toBeCloseTo(1.05, 10);
  });

  it.each([
    ['no synced bond', '1.2', null, 0.9, 0],
    ['a failing report', '1.2', '1.0', 1.1, 1],
    ['no growth since the last report', '0.8', '1.0', 0.9, 0],
    ['a stored level that is not a number', 'NaN', '1.0', 0.9, 0],
  ])('with %s', async (_name, stored, synced, expected, reports) => {
    localStorage.setItem(VALENCE_KEY, stored);
    if (synced) localStorage.setItem(BOND_SYNCED_KEY, synced);
    const reporter = vi.fn(async () => {
      throw new Error('offline');
    });
    setBondReporter(reporter);
    await reconcileBond(0.9);
    expect(getValence()).toBeCloseTo(expected, 10);
    expect(reporter).toHaveBeenCalledTimes(reports);
  });

  it('ignores a delta that is not a finite number', () => {
    addValence(0.2);
    expect(addValence(Number.NaN)).toBe(1.2);
    expect(addValence(Number.POSITIVE_INFINITY)).toBe(1.2);
  });

  it('ignores a missing service bond', async () => {
    addValence(-0.5);
    await reconcileBond(Number.NaN);
    await reconcileBond(undefined);
    expect(getValence()).toBe(0.5);
  });
});

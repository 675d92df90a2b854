import { FIX_WAIT_MS, takePositionFix, type FixOutcome } from './positionFix';
import { fakeGeolocation, type FakeGeolocation } from './testing';

const HERE = { latitude: 52.52, longitude: 13.405, accuracyMeters: 20 };
const EARLIER = { latitude: 48.1, longitude: 11.6, accuracyMeters: 65 };

let fake: FakeGeolocation;

beforeEach(() => {
  vi.useFakeTimers();
  fake = fakeGeolocation();
});

afterEach(() => vi.useRealTimers());

function taking() {
  let outcome: FixOutcome | undefined;
  void takePositionFix(fake.geolocation).then((value) => (outcome = value));
  return () => outcome;
}

describe('takePositionFix', () => {
  it('asks for the current position at balanced accuracy, waiting at most 15 s', async () => {
    const outcome = taking();
    expect(fake.asked.map((call) => call.options)).toEqual([
      { enableHighAccuracy: false, timeout: 15_000 },
    ]);
    fake.asked[0]!.succeed(HERE);
    await vi.advanceTimersByTimeAsync(0);
    expect(outcome()).toEqual({ kind: 'fix', fix: HERE });
  });

  it('reads a position without accuracy as accuracy unknown', async () => {
    const outcome = taking();
    fake.asked[0]!.succeed({ ...HERE, accuracyMeters: null });
    await vi.advanceTimersByTimeAsync(0);
    expect(outcome()).toEqual({ kind: 'fix', fix: { ...HERE, accuracyMeters: null } });
  });

  it.each<[string, (fake: FakeGeolocation) => void, number | null, FixOutcome]>([
    [
      'the engine times out, a 9-minute-old position',
      (f) => f.asked[0]!.fail(3),
      540_000,
      { kind: 'fix', fix: EARLIER },
    ],
    [
      'the engine has no position, a 10-minute-old one',
      (f) => f.asked[0]!.fail(2),
      600_000,
      { kind: 'fix', fix: EARLIER },
    ],
    [
      'nothing answers in 15 s, a 10-minute-old one',
      () => vi.advanceTimersByTime(FIX_WAIT_MS),
      600_000,
      { kind: 'fix', fix: EARLIER },
    ],
    [
      'nothing answers in 15 s, an 11-minute-old one',
      () => vi.advanceTimersByTime(FIX_WAIT_MS),
      660_000,
      { kind: 'none' },
    ],
    [
      'the engine times out, no cached position',
      (f) => f.asked[0]!.fail(3),
      null,
      { kind: 'none' },
    ],
  ])(
    'falls back to the last known position when %s is cached',
    async (_, miss, ageMs, expected) => {
      fake.cache(ageMs === null ? null : EARLIER, ageMs ?? 0);
      const outcome = taking();
      miss(fake);
      await vi.advanceTimersByTimeAsync(0);
      expect(fake.asked[1]?.options).toEqual({
        enableHighAccuracy: false,
        maximumAge: 600_000,
        timeout: 0,
      });
      expect(outcome()).toEqual(expected);
    },
  );

  it('does not wait a moment past 15 s for a prompt nobody answers', async () => {
    const outcome = taking();
    await vi.advanceTimersByTimeAsync(FIX_WAIT_MS - 1);
    expect([outcome(), fake.asked.length]).toEqual([undefined, 1]);
    await vi.advanceTimersByTimeAsync(1);
    expect(fake.asked.length).toBe(2);
    fake.asked[0]!.succeed(HERE); // too late: the fix is already given up
    await vi.advanceTimersByTimeAsync(0);
    expect(outcome()).toEqual({ kind: 'none' });
  });

  it('ends when even the last known position never answers', async () => {
    const outcome = taking();
    fake.asked[0]!.fail(2);
    const silent = fake.asked.length;
    fake.geolocation.getCurrentPosition = () => {};
    await vi.advanceTimersByTimeAsync(0);
    expect(fake.asked.length).toBe(silent);
    await vi.advanceTimersByTimeAsync(1_000);
    expect(outcome()).toEqual({ kind: 'none' });
  });

  it('tells a refused permission apart, without a second call', async () => {
    const outcome = taking();
    fake.asked[0]!.fail(1);
    await vi.advanceTimersByTimeAsync(0);
    expect([outcome(), fake.asked.length]).toEqual([{ kind: 'denied' }, 1]);
  });

  it('is unsupported without a geolocation', async () => {
    expect(await takePositionFix(undefined)).toEqual({ kind: 'unsupported' });
  });
});

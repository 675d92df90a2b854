import { OFFLINE_DEMO, offlinePlayerId } from './demo';

describe('the demo build switch', () => {
  it('is off', () => {
    expect(OFFLINE_DEMO).toBe(false);
  });

  it('names a demo player by the time in base 36', () => {
    vi.useFakeTimers({ now: 1_700_000_000_000 });
    expect(offlinePlayerId()).toBe(`offline-demo-${(1_700_000_000_000).toString(36)}`);
    vi.useRealTimers();
  });
});

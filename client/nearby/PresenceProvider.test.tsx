import { act, renderHook } from '@testing-library/react';
import { StrictMode, type ReactNode } from 'react';
import { callsNamed, refusesOutsideProvider, type HeldCall } from '../foundation/session/heldCalls';
import { ApiError } from '../foundation/transport';
import type { Identity } from '../resonance/identity/identityRecord';
import { FIX_WAIT_MS } from './positionFix';
import { PresenceProvider, usePresence, type PresenceValue } from './PresenceProvider';
import { NO_POSITION_ERROR } from './presenceState';
import type { NearbyAnswer } from './records';
import { fakeGeolocation, type FakeGeolocation } from './testing';

// Every service call, the identity switch included, waits until the test answers it.
const calls = vi.hoisted(() => [] as HeldCall[]);
vi.mock('./api', async () =>
  (await import('../foundation/session/heldCalls')).heldModule(calls, [
    'reportPresence',
    'deletePresence',
    'fetchNearby',
  ]),
);

const session = vi.hoisted(() => ({
  auth: { token: 'tok' as string | null, playerId: 'p1' as string | null },
  identities: [] as Identity[],
  listeners: new Set<() => void>(),
  setIdentities(next: Identity[]) {
    session.identities = next;
    session.listeners.forEach((listener) => listener());
  },
}));
vi.mock('../foundation/session/AuthProvider', () => ({ useAuth: () => session.auth }));
vi.mock('../resonance/identity/IdentityProvider', async () => {
  const { useSyncExternalStore } = await import('react');
  const subscribe = (listener: () => void) => {
    session.listeners.add(listener);
    return () => session.listeners.delete(listener);
  };
  // Like the real store: the flag changes once the service has answered.
  const setProximity = (id: string, enabled: boolean) =>
    new Promise<void>((resolve, reject) =>
      calls.push({
        name: 'setProximity',
        args: [id, enabled],
        resolve: () => {
          session.setIdentities(
            session.identities.map((i) => (i.id === id ? { ...i, proximityEnabled: enabled } : i)),
          );
          resolve();
        },
        reject,
      }),
    );
  return {
    useIdentity: () => ({
      identities: useSyncExternalStore(subscribe, () => session.identities),
      setProximity,
    }),
  };
});

const HERE = { latitude: 52.52, longitude: 13.405, accuracyMeters: 20 };
const EARLIER = { latitude: 48.1, longitude: 11.6, accuracyMeters: 65 };
const NOBODY: NearbyAnswer = { items: [], active: true };
const SOMEONE: NearbyAnswer = {
  items: [{ playerId: 'p9', identity: null, connectionId: 'c9', distanceBand: 'here' }],
  active: true,
};

const identity = (id: string, proximityEnabled: boolean): Identity => ({
  id,
  name: `Name ${id}`,
  imageUrl: null,
  isDefault: false,
  proximityEnabled,
  shared: false,
  isVerified: false,
  createdAt: 0,
});

let fake: FakeGeolocation;

const named = (name: string) => callsNamed(calls, name);
const flush = () => act(() => vi.advanceTimersByTimeAsync(0));
const lastOf = (name: string) => named(name).at(-1)!;
async function reply(name: string, value?: unknown) {
  const call = lastOf(name);
  await act(async () => (value instanceof Error ? call.reject(value) : call.resolve(value)));
  await flush();
}
async function fixAnswer(answer: (fake: FakeGeolocation) => void) {
  answer(fake);
  await flush();
}
const succeed = () => fixAnswer((f) => f.asked.at(-1)!.succeed(HERE));
const order = () => calls.map((call) => call.name);

function start() {
  const wrapper = ({ children }: { children: ReactNode }) => (
    <StrictMode>
      <PresenceProvider geolocation={fake.geolocation}>{children}</PresenceProvider>
    </StrictMode>
  );
  return renderHook(() => usePresence(), { wrapper });
}

// Begins an operation without waiting for it; the returned promise never counts as unhandled.
function begin<T>(
  hook: { result: { current: PresenceValue } },
  run: (v: PresenceValue) => Promise<T>,
) {
  let promise!: Promise<T>;
  act(() => {
    promise = run(hook.result.current);
    promise.catch(() => {});
  });
  return promise;
}

// A provider whose start has reported and fetched the people around.
async function startedOn(ids: Identity[] = [identity('a', true)]) {
  session.setIdentities(ids);
  const hook = start();
  await flush();
  await succeed();
  await reply('reportPresence', { latitude: HERE.latitude });
  await reply('fetchNearby', NOBODY);
  calls.length = 0;
  fake.asked.length = 0;
  return hook;
}

beforeEach(() => {
  vi.useFakeTimers();
  calls.length = 0;
  session.auth = { token: 'tok', playerId: 'p1' };
  session.identities = [];
  fake = fakeGeolocation();
});

afterEach(() => vi.useRealTimers());

describe('usePresence', () => {
  it('refuses to work outside its provider', () => {
    refusesOutsideProvider(usePresence, 'usePresence must be used inside PresenceProvider');
  });
});

describe('PresenceProvider start', () => {
  it('reports once with reason open, then fetches the people around', async () => {
    session.setIdentities([identity('a', false), identity('b', true)]);
    const hook = start();
    await flush();
    expect(hook.result.current.enabledIdentity?.id).toBe('b');
    expect(fake.asked.length).toBe(1);
    await succeed();
    expect(lastOf('reportPresence').args).toEqual([
      'tok',
      { ...HERE, source: 'Web', reason: 'open' },
    ]);
    await reply('reportPresence', { latitude: 1 });
    await reply('fetchNearby', SOMEONE);
    expect(hook.result.current).toMatchObject({
      lastReport: { latitude: 1 },
      nearby: SOMEONE.items,
      nearbyActive: true,
      refreshing: false,
      permission: 'foreground',
      collecting: false,
    });
    act(() => session.setIdentities([identity('a', true), identity('b', true)]));
    await flush();
    expect([fake.asked.length, named('reportPresence').length]).toEqual([1, 1]);
  });

  it('starts when presence is switched on elsewhere later, and not before', async () => {
    session.setIdentities([identity('a', false)]);
    start();
    await flush();
    expect(fake.asked).toEqual([]);
    act(() => session.setIdentities([identity('a', true)]));
    await flush();
    expect(fake.asked.length).toBe(1);
  });

  it('does nothing without a token', async () => {
    session.auth = { token: null, playerId: null };
    session.setIdentities([identity('a', true)]);
    const hook = start();
    await flush();
    await act(() => hook.result.current.reportNow());
    await act(() => hook.result.current.refreshNearby());
    expect([fake.asked, calls]).toEqual([[], []]);
  });

  it('reads unsupported without a geolocation, and then does not start', async () => {
    session.setIdentities([identity('a', true)]);
    const hook = renderHook(() => usePresence(), {
      wrapper: ({ children }) => (
        <PresenceProvider geolocation={undefined}>{children}</PresenceProvider>
      ),
    });
    await flush();
    expect([hook.result.current.permission, calls]).toEqual(['unsupported', []]);
  });
});

describe('PresenceProvider reports', () => {
  it('asks for no fix while no identity has presence on', async () => {
    session.setIdentities([identity('a', false)]);
    const hook = start();
    await flush();
    begin(hook, (v) => v.reportNow());
    await flush();
    expect([fake.asked, calls]).toEqual([[], []]);
  });

  it.each<[string, number | null, unknown]>([
    ['a 10-minute-old position when nothing answers in 15 s', 600_000, EARLIER],
    ['no report and the no-fix error when the cached one is older', 600_001, null],
  ])('uses %s', async (_, ageMs, sent) => {
    const hook = await startedOn();
    fake.cache(EARLIER, ageMs!);
    const done = begin(hook, (v) => v.reportNow());
    await act(() => vi.advanceTimersByTimeAsync(FIX_WAIT_MS));
    if (sent) {
      expect(lastOf('reportPresence').args[1]).toMatchObject({ ...EARLIER, reason: 'manual' });
      await reply('reportPresence', {});
    } else {
      expect(named('reportPresence')).toEqual([]);
      expect(hook.result.current.error).toBe(NO_POSITION_ERROR);
    }
    await act(() => done);
  });

  it('keeps the no-fix error over a good refresh; a good report clears it', async () => {
    const hook = await startedOn();
    begin(hook, (v) => v.reportNow());
    await fixAnswer((f) => f.asked[0]!.fail(2));
    expect(hook.result.current.error).toBe(NO_POSITION_ERROR);

    begin(hook, (v) => v.refreshNearby());
    await reply('fetchNearby', SOMEONE);
    expect([hook.result.current.error, hook.result.current.nearby]).toEqual([
      NO_POSITION_ERROR,
      SOMEONE.items,
    ]);

    begin(hook, (v) => v.reportNow());
    await succeed();
    await reply('reportPresence', {});
    expect(hook.result.current.error).toBeNull();
  });

  it.each<[string, () => unknown, string]>([
    [
      'a server sentence',
      () => new ApiError('client', 'dev', { status: 400, serverMessage: 'Nope.' }),
      'Nope.',
    ],
    ['no answer', () => new ApiError('network', 'dev'), 'errors.network'],
    ['anything else', () => new TypeError('boom'), 'errors.generic'],
  ])('shows %s of a failed report and keeps the last one', async (_, failure, shown) => {
    const hook = await startedOn();
    const kept = hook.result.current.lastReport;
    begin(hook, (v) => v.reportNow());
    await succeed();
    await reply('reportPresence', failure());
    expect([hook.result.current.error, hook.result.current.lastReport]).toEqual([shown, kept]);
  });

  it('keeps the people around when a refresh fails', async () => {
    const hook = await startedOn();
    begin(hook, (v) => v.refreshNearby());
    await reply('fetchNearby', SOMEONE);
    begin(hook, (v) => v.refreshNearby());
    expect(hook.result.current.refreshing).toBe(true);
    await reply('fetchNearby', new ApiError('server', 'dev', { status: 500 }));
    expect(hook.result.current).toMatchObject({
      nearby: SOMEONE.items,
      error: 'errors.server',
      refreshing: false,
    });
  });
});

describe('PresenceProvider switching off', () => {
  it('sends no report after the delete when switched off during the fix', async () => {
    const hook = await startedOn();
    begin(hook, (v) => v.reportNow());
    const off = begin(hook, (v) => v.disable('a'));
    await reply('setProximity');
    expect(lastOf('setProximity').args).toEqual(['a', false]);
    await reply('deletePresence');
    await act(() => off);
    await succeed();
    await act(() => vi.advanceTimersByTimeAsync(FIX_WAIT_MS));
    expect(order()).toEqual(['setProximity', 'deletePresence']);
  });

  it('sends the delete only once a report already out has been answered', async () => {
    const hook = await startedOn();
    begin(hook, (v) => v.reportNow());
    await succeed();
    const off = begin(hook, (v) => v.disable('a'));
    await reply('setProximity');
    expect(order()).toEqual(['reportPresence', 'setProximity']);
    await reply('reportPresence', {});
    expect(order()).toEqual(['reportPresence', 'setProximity', 'deletePresence']);
    await reply('deletePresence');
    await act(() => off);
  });

  it('clears the people around and the no-fix error, even when the delete fails', async () => {
    const hook = await startedOn();
    begin(hook, (v) => v.refreshNearby());
    await reply('fetchNearby', SOMEONE);
    begin(hook, (v) => v.reportNow());
    await fixAnswer((f) => f.asked[0]!.fail(2));
    const off = begin(hook, (v) => v.disable('a'));
    await reply('setProximity');
    await reply('deletePresence', new ApiError('network', 'dev'));
    await act(() => off);
    expect(hook.result.current).toMatchObject({
      enabledIdentity: null,
      nearby: [],
      nearbyActive: false,
      error: null,
      collecting: false,
    });
  });

  it('keeps presence on and deletes nothing while another identity has it on', async () => {
    const hook = await startedOn([identity('a', true), identity('b', true)]);
    const off = begin(hook, (v) => v.disable('a'));
    await reply('setProximity');
    await act(() => off);
    expect(order()).toEqual(['setProximity']);
    expect(hook.result.current.enabledIdentity?.id).toBe('b');
    expect(hook.result.current.nearbyActive).toBe(true);
  });

  it('drops a refresh answer that comes back after switching off', async () => {
    const hook = await startedOn();
    begin(hook, (v) => v.refreshNearby());
    const off = begin(hook, (v) => v.disable('a'));
    await reply('setProximity');
    await reply('deletePresence');
    await act(() => off);
    await act(async () => named('fetchNearby')[0]!.resolve(SOMEONE));
    await flush();
    expect([hook.result.current.nearby, hook.result.current.refreshing]).toEqual([[], false]);
  });
});

describe('PresenceProvider switching on', () => {
  it('asks by taking a fix; a refusal reads denied, resolves false and leaves the flag alone', async () => {
    session.setIdentities([identity('a', false)]);
    const hook = start();
    await flush();
    const on = begin(hook, (v) => v.enable('a'));
    await fixAnswer((f) => f.asked[0]!.fail(1));
    expect(await act(() => on)).toBe(false);
    expect(hook.result.current.permission).toBe('denied');
    expect(calls).toEqual([]);

    const again = begin(hook, (v) => v.enable('a'));
    await succeed();
    expect(hook.result.current.permission).toBe('foreground');
    await reply('setProximity');
    expect(lastOf('setProximity').args).toEqual(['a', true]);
    await reply('reportPresence', {});
    await reply('fetchNearby', SOMEONE);
    expect(await act(() => again)).toBe(true);
    expect(lastOf('reportPresence').args[1]).toMatchObject({ reason: 'open' });
    // The switching on made this run's one open report; the start does not make another.
    expect(named('reportPresence').length).toBe(1);
    expect(hook.result.current.enabledIdentity?.id).toBe('a');
  });

  it('is on without a fix, with the no-fix error', async () => {
    session.setIdentities([identity('a', false)]);
    const hook = start();
    await flush();
    const on = begin(hook, (v) => v.enable('a'));
    await act(() => vi.advanceTimersByTimeAsync(FIX_WAIT_MS));
    await reply('setProximity');
    await reply('fetchNearby', NOBODY);
    expect(await act(() => on)).toBe(true);
    expect([named('reportPresence'), hook.result.current.error]).toEqual([[], NO_POSITION_ERROR]);
  });

  it.each<[string, unknown, string]>([
    [
      'a service failure',
      new ApiError('client', 'dev', { status: 403, serverMessage: 'Not yours.' }),
      'Not yours.',
    ],
    ['a plain failure', new Error('Sign in to change this.'), 'Sign in to change this.'],
  ])('resolves false on %s, with its text', async (_, failure, shown) => {
    session.setIdentities([identity('a', false)]);
    const hook = start();
    await flush();
    const on = begin(hook, (v) => v.enable('a'));
    await succeed();
    await reply('setProximity', failure);
    expect(await act(() => on)).toBe(false);
    expect([hook.result.current.error, named('reportPresence')]).toEqual([shown, []]);
  });
});

describe('PresenceProvider players', () => {
  it('drops answers for the player before, and starts afresh for the next', async () => {
    session.setIdentities([identity('a', true)]);
    const hook = start();
    await flush();
    await succeed();
    await reply('reportPresence', {});
    const stale = lastOf('fetchNearby');
    session.auth = { token: 'tok2', playerId: 'p2' };
    hook.rerender();
    await flush();
    await act(async () => stale.resolve(SOMEONE));
    await flush();
    expect(hook.result.current.nearby).toEqual([]);
    expect(fake.asked.length).toBe(2); // the new player's own start
  });
});

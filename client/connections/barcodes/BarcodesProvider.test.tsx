import { act, renderHook, waitFor } from '@testing-library/react';
import { StrictMode, type ReactNode } from 'react';
import {
  answer,
  callsNamed,
  latestCall,
  refusesOutsideProvider,
  type HeldCall,
} from '../../foundation/session/heldCalls';
import { setOffline } from '../../foundation/transport/offline';
import type { VerifiedCode } from '../codes/formats';
import type { RedeemItem } from './api';
import { BarcodesProvider, useBarcodes } from './BarcodesProvider';

const KEY = `04${'a'.repeat(128)}`;
const session = vi.hoisted(() => ({
  auth: { token: 'tok' as string | null, playerId: 'p1' as string | null },
  refreshConnections: vi.fn(async () => {}),
  refreshCircles: vi.fn(async () => {}),
}));
vi.mock('../../foundation/session/AuthProvider', () => ({ useAuth: () => session.auth }));
vi.mock('../../resonance/identity/IdentityProvider', () => ({
  useIdentity: () => ({ identities: [] }),
}));
vi.mock('../ConnectionsProvider', () => ({
  useConnections: () => ({ refresh: session.refreshConnections }),
}));
vi.mock('../../circles/CirclesProvider', () => ({
  useCircles: () => ({ refresh: session.refreshCircles }),
}));

const calls = vi.hoisted(() => [] as HeldCall[]);
vi.mock('./api', async () =>
  (await import('../../foundation/session/heldCalls')).heldModule(calls, [
    'issueCredential',
    'fetchBarcodeKeys',
    'redeemConnections',
    'redeemCircles',
  ]),
);

const code = (id: string): VerifiedCode => ({
  id,
  target: 'identity',
  playerId: 'p2',
  identityId: 'i2',
  name: 'Moss',
  thumbnailUri: null,
  imageUrl: null,
  circleId: null,
  circleName: null,
  circleType: null,
  issuedAt: null,
  expiresAt: 2_000_000_000,
  wire: `KS2.${id}`,
  keyId: 'k',
  offline: true,
});

const okFor = (call: HeldCall | undefined) =>
  (call!.args[1] as RedeemItem[]).map(() => ({
    status: 'ok',
    code: null,
    error: null,
    connectionId: 'c',
    circleId: null,
  }));
const redeems = () => callsNamed(calls, 'redeemConnections');
const sentIn = (call: HeldCall | undefined) =>
  (call!.args[1] as RedeemItem[]).map((item) => item.payload);

const wrapper = ({ children }: { children: ReactNode }) => (
  <StrictMode>
    <BarcodesProvider>{children}</BarcodesProvider>
  </StrictMode>
);

async function started() {
  const hook = renderHook(() => useBarcodes(), { wrapper });
  await waitFor(() => expect(hook.result.current.ready).toBe(true));
  return hook;
}

beforeEach(() => {
  session.auth = { token: 'tok', playerId: 'p1' };
  calls.length = 0;
  localStorage.clear();
  act(() => setOffline(false));
});

describe('useBarcodes', () => {
  it('refuses to work outside its provider', () => {
    refusesOutsideProvider(useBarcodes, 'useBarcodes must be used inside BarcodesProvider');
  });

  it('redeems an accepted scan at once, then refreshes the connections', async () => {
    const hook = await started();
    act(() => hook.result.current.accept(code('a'), 'mine'));
    expect(hook.result.current.pending).toBe(1);
    const call = await latestCall(calls, 'redeemConnections');
    expect(sentIn(call)).toEqual(['KS2.a']);
    await answer(call, okFor(call));
    expect(hook.result.current.pending).toBe(0);
    expect(hook.result.current.queue[0]).toMatchObject({ id: 'a', status: 'ok' });
    expect(session.refreshConnections).toHaveBeenCalled();
  });

  it('keeps scans after a failed flush and retries them when the service answers again', async () => {
    const hook = await started();
    act(() => hook.result.current.accept(code('a'), 'mine'));
    const first = await latestCall(calls, 'redeemConnections');
    await act(async () => setOffline(true));
    await answer(first, new Error('no network'));
    expect(hook.result.current.pending).toBe(1);
    expect(hook.result.current.syncing).toBe(false);
    const before = redeems().length;

    act(() => setOffline(false));
    const retry = await latestCall(calls, 'redeemConnections', before + 1);
    expect(sentIn(retry)).toEqual(['KS2.a']);
    await answer(retry, okFor(retry));
    expect(hook.result.current.pending).toBe(0);
  });

  it("retries when the page's network comes back", async () => {
    const hook = await started();
    act(() => hook.result.current.accept(code('a'), 'mine'));
    await answer(await latestCall(calls, 'redeemConnections'), new Error('no network'));
    const before = redeems().length;
    act(() => {
      window.dispatchEvent(new Event('offline'));
      window.dispatchEvent(new Event('online'));
    });
    const retry = await latestCall(calls, 'redeemConnections', before + 1);
    await answer(retry, okFor(retry));
    expect(hook.result.current.pending).toBe(0);
  });

  it('sends a scan accepted during a flush in a batch of its own', async () => {
    const hook = await started();
    act(() => hook.result.current.accept(code('a'), 'mine'));
    const first = await latestCall(calls, 'redeemConnections');
    act(() => hook.result.current.accept(code('b'), 'mine'));
    await answer(first, okFor(first));
    const second = await latestCall(calls, 'redeemConnections', redeems().indexOf(first!) + 2);
    expect(sentIn(second)).toEqual(['KS2.b']);
    await answer(second, okFor(second));
    expect(hook.result.current.queue.map((entry) => [entry.id, entry.status])).toEqual([
      ['b', 'ok'],
      ['a', 'ok'],
    ]);
  });

  it('keeps the queue per player', async () => {
    const hook = await started();
    act(() => hook.result.current.accept(code('a'), 'mine'));
    session.auth = { token: 'tok2', playerId: 'p2' };
    hook.rerender();
    await waitFor(() => expect(hook.result.current.queue).toEqual([]));
  });

  it('adds the keys fetched when signed in to the table and caches them', async () => {
    const hook = await started();
    expect(hook.result.current.trustKeys.k).toMatch(/^04[0-9a-f]{128}$/);
    await answer(await latestCall(calls, 'fetchBarcodeKeys'), [
      { kid: 'k2', publicKey: KEY },
      { kid: 'bad', publicKey: '04ab' },
    ]);
    await waitFor(() => expect(hook.result.current.trustKeys.k2).toBe(KEY));
    expect(hook.result.current.trustKeys.bad).toBeUndefined();
    expect(localStorage.getItem('ks.barcode-keys')).toContain(KEY);
  });
});

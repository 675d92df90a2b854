import { act, renderHook } from '@testing-library/react';
import { StrictMode, type ReactNode } from 'react';
import {
  answer,
  begin,
  cachedList,
  callsNamed,
  latestCall,
  refusesOutsideProvider,
  type HeldCall,
} from '../foundation/session/heldCalls';
import { ApiError, bumpSync } from '../foundation/transport';
import type { ConnectionsPage } from './api';
import { ConnectionsProvider, useConnections } from './ConnectionsProvider';
import { normalizeConnection, type Connection } from './records';

const session = vi.hoisted(() => ({
  auth: { token: 'tok' as string | null, playerId: 'p1' as string | null },
  selected: { id: 'id-1' } as { id: string } | null,
}));
vi.mock('../foundation/session/AuthProvider', () => ({ useAuth: () => session.auth }));
vi.mock('../resonance/identity/IdentityProvider', () => ({
  useIdentity: () => ({ selected: session.selected }),
}));

// Every service call waits until the test answers it.
const calls = vi.hoisted(() => [] as HeldCall[]);
vi.mock('./api', async () =>
  (await import('../foundation/session/heldCalls')).heldModule(calls, [
    'fetchConnections',
    'fetchConnection',
    'requestConnection',
    'acceptConnection',
    'blockConnection',
    'removeConnection',
  ]),
);

const record = (id: string, fields: Record<string, unknown> = {}): Connection =>
  normalizeConnection({ id, status: 'Pending', other: { id: `o-${id}` }, ...fields });
const page = (ids: string[], nextCursor: string | null = null): ConnectionsPage => ({
  items: ids.map((id) => record(id)),
  nextCursor,
});
const ids = (hook: Hook) => hook.result.current.items.map((item) => item.id);
const named = (name: string) => callsNamed(calls, name);
const lists = () => named('fetchConnections');

const wrapper = ({ children }: { children: ReactNode }) => (
  <StrictMode>
    <ConnectionsProvider>{children}</ConnectionsProvider>
  </StrictMode>
);

type Hook = ReturnType<typeof start>;
type Write = (value: ReturnType<typeof useConnections>) => Promise<unknown>;

function start() {
  return renderHook(() => useConnections(), { wrapper });
}

// A started provider showing `first` as its first page.
async function started(first: ConnectionsPage) {
  const hook = start();
  await answer(await latestCall(calls, 'fetchConnections'), first);
  return hook;
}

beforeEach(() => {
  session.auth = { token: 'tok', playerId: 'p1' };
  session.selected = { id: 'id-1' };
  calls.length = 0;
  localStorage.clear();
});

describe('useConnections', () => {
  it('refuses to work outside its provider', () => {
    refusesOutsideProvider(
      useConnections,
      'useConnections must be used inside ConnectionsProvider',
    );
  });
});

describe('ConnectionsProvider start', () => {
  it('shows the cached list at once, then the first page of 50, which it caches', async () => {
    localStorage.setItem(
      'ks.connections',
      JSON.stringify({ playerId: 'p1', savedAt: 1, items: [record('cached')] }),
    );
    const hook = start();
    expect([hook.result.current.ready, ids(hook)]).toEqual([true, ['cached']]);
    const call = await latestCall(calls, 'fetchConnections');
    expect(call!.args.slice(0, 2)).toEqual(['tok', { limit: 50 }]);
    expect(hook.result.current.refreshing).toBe(false);
    await answer(call, page(['a', 'b'], 'n1'));
    expect([ids(hook), hook.result.current.hasMore]).toEqual([['a', 'b'], true]);
    expect(cachedList<Connection>('connections')?.playerId).toBe('p1');
    expect(cachedList<Connection>('connections')?.items.map((item) => item.id)).toEqual(['a', 'b']);
  });

  it.each([
    ['another player', JSON.stringify({ playerId: 'p2', savedAt: 1, items: [record('x')] })],
    ['broken JSON', '{"playerId":"p1","items":[{'],
    ['items that are not a list', JSON.stringify({ playerId: 'p1', items: 'x' })],
  ])('starts empty and ready from a cache of %s', (_, text) => {
    localStorage.setItem('ks.connections', text);
    const hook = start();
    expect([hook.result.current.ready, ids(hook)]).toEqual([true, []]);
  });

  it('is ready without a player and calls nothing', async () => {
    session.auth = { token: null, playerId: null };
    const hook = start();
    await act(() => new Promise((done) => setTimeout(done, 10)));
    expect([hook.result.current.ready, ids(hook), calls]).toEqual([true, [], []]);
  });
});

describe('ConnectionsProvider answers', () => {
  it('drops what the former player is answered after a switch', async () => {
    const hook = await started(page(['a1'], 'n1'));
    act(() => void hook.result.current.refresh());
    act(() => void hook.result.current.loadMore());
    const [refreshOfP1, pageOfP1] = lists().slice(-2);
    const accepted = begin(hook, (value) => value.accept('a1'));

    session.auth = { token: 'tok2', playerId: 'p2' };
    hook.rerender();
    expect(ids(hook)).toEqual([]);
    await answer(await latestCall(calls, 'fetchConnections', 4), page(['b1']));
    await answer(refreshOfP1, page(['late']));
    await answer(pageOfP1, page(['later']));
    await answer(named('acceptConnection')[0], record('a1', { status: 'Accepted' }));
    await accepted;
    expect(ids(hook)).toEqual(['b1']);
    expect(hook.result.current.refreshing).toBe(false);
    expect(hook.result.current.loadingMore).toBe(false);
    expect(cachedList<Connection>('connections')).toMatchObject({
      playerId: 'p2',
      items: [{ id: 'b1' }],
    });
  });

  it.each([
    ['the newer', true],
    ['the older', false],
  ])('takes only the later of two refreshes when %s answers first', async (_, newerFirst) => {
    const hook = await started(page(['a']));
    act(() => void hook.result.current.refresh());
    act(() => void hook.result.current.refresh());
    const [older, newer] = lists().slice(-2);
    expect(hook.result.current.refreshing).toBe(true);
    const answers = [() => answer(newer, page(['new'])), () => answer(older, page(['old']))];
    if (!newerFirst) answers.reverse();
    for (const give of answers) await give();
    expect(ids(hook)).toEqual(['new']);
    expect(hook.result.current.refreshing).toBe(false);
  });

  const writes: [string, Write, string][] = [
    ['accept', (value) => value.accept('a'), 'acceptConnection'],
    ['block', (value) => value.block('a'), 'blockConnection'],
    ['remove', (value) => value.remove('a'), 'removeConnection'],
  ];
  it.each(
    writes.flatMap(([name, write, call]) => [
      ['refresh', name, write, call] as const,
      ['page load', name, write, call] as const,
    ]),
  )('drops a %s started before %s answered, so it cannot undo it', async (load, _, write, call) => {
    const hook = await started(page(['a', 'b'], 'n1'));
    if (load === 'refresh') act(() => void hook.result.current.refresh(true));
    else act(() => void hook.result.current.loadMore());
    const listed = lists().at(-1);
    const done = begin(hook, write);
    const accepted = call === 'acceptConnection' ? record('a', { status: 'Accepted' }) : undefined;
    await answer(named(call)[0], accepted);
    await done;
    const afterWrite = hook.result.current.items;

    await answer(listed, page(load === 'refresh' ? ['a', 'b'] : ['c']));
    expect(hook.result.current.items).toBe(afterWrite);
    expect(hook.result.current.loadingMore).toBe(false);
  });

  it.each([
    ['starts while it runs, answering first', 'page', 'page'],
    ['starts while it runs, answering last', 'page', 'refresh'],
    ['started before it has answered', 'refresh', 'refresh'],
  ])('drops a page load once a refresh %s', async (_, startsFirst, answersFirst) => {
    const hook = await started(page(['a'], 'n1'));
    const starts = {
      page: () => act(() => void hook.result.current.loadMore()),
      refresh: () => act(() => void hook.result.current.refresh()),
    };
    starts[startsFirst as 'page' | 'refresh']();
    starts[startsFirst === 'page' ? 'refresh' : 'page']();
    const [first, second] = lists().slice(-2);
    const [paged, refreshed] = startsFirst === 'page' ? [first, second] : [second, first];
    const answers = [
      () => answer(paged, page(['stale'], 'n2')),
      () => answer(refreshed, page(['fresh'], 'f1')),
    ];
    if (answersFirst === 'refresh') answers.reverse();
    for (const give of answers) await give();
    expect(ids(hook)).toEqual(['fresh']);
    act(() => void hook.result.current.loadMore());
    expect(lists().at(-1)!.args[1]).toEqual({ after: 'f1', limit: 50 });
  });

  it('appends a page without the ids already listed and moves to its cursor', async () => {
    const hook = await started(page(['a', 'b'], 'n1'));
    act(() => void hook.result.current.loadMore());
    const call = lists().at(-1);
    expect(call!.args[1]).toEqual({ after: 'n1', limit: 50 });
    expect(hook.result.current.loadingMore).toBe(true);
    await answer(call, {
      items: [record('b', { status: 'Accepted' }), record('c')],
      nextCursor: null,
    });
    expect(ids(hook)).toEqual(['a', 'b', 'c']);
    expect(hook.result.current.items[1]!.status).toBe('Pending');
    expect([hook.result.current.hasMore, hook.result.current.loadingMore]).toEqual([false, false]);
  });

  it('starts no second page load while one runs, and none without a cursor', async () => {
    const hook = await started(page(['a'], 'n1'));
    const before = lists().length;
    act(() => {
      void hook.result.current.loadMore();
      void hook.result.current.loadMore();
    });
    act(() => void hook.result.current.loadMore());
    expect(lists()).toHaveLength(before + 1);
    await answer(lists().at(-1), page(['b']));
    act(() => void hook.result.current.loadMore());
    expect(lists()).toHaveLength(before + 1);
  });

  it('keeps the list on a failed refresh and shows the failure until cleared', async () => {
    const hook = await started(page(['a']));
    act(() => void hook.result.current.refresh());
    const refused = new ApiError('client', 'no', { status: 400, serverMessage: 'Nope.' });
    await answer(lists().at(-1), refused);
    expect([ids(hook), hook.result.current.error]).toEqual([['a'], 'Nope.']);
    act(() => hook.result.current.clearError());
    expect(hook.result.current.error).toBeNull();
    act(() => void hook.result.current.refresh(true));
    await answer(lists().at(-1), new ApiError('network', 'offline'));
    expect(hook.result.current.error).toBe('errors.network');
  });

  it('refreshes silently when the connections are bumped', async () => {
    const hook = await started(page(['a']));
    const before = lists().length;
    act(() => bumpSync('connections'));
    expect(lists()).toHaveLength(before + 1);
    expect(hook.result.current.refreshing).toBe(false);
    await answer(lists().at(-1), page(['b', 'a']));
    expect(ids(hook)).toEqual(['b', 'a']);
  });
});

describe('ConnectionsProvider writes', () => {
  it('accepts as the selected identity, moving the record first and into "Accepted" without its tags', async () => {
    const hook = await started(page(['a', 'b', 'c']));
    const accepted = begin(hook, (value) => value.accept('c'));
    expect(named('acceptConnection')[0]!.args).toEqual(['tok', 'c', 'id-1']);
    const full = record('c', {
      status: 'Accepted',
      tags: [{ connectionEventId: 'e', playerId: 'p1', taggedAt: '2024-05-01T10:00:00Z' }],
    });
    await answer(named('acceptConnection')[0], full);
    expect(await accepted).toEqual(full);
    expect(ids(hook)).toEqual(['c', 'a', 'b']);
    expect(hook.result.current.items[0]!.status).toBe('Accepted');
    expect('tags' in hook.result.current.items[0]!).toBe(false);
    expect(cachedList<Connection>('connections')?.items.map((item) => item.id)).toEqual([
      'c',
      'a',
      'b',
    ]);
  });

  it('puts a new request first', async () => {
    const hook = await started(page(['a']));
    const requested = begin(hook, (value) => value.request('p9'));
    expect(named('requestConnection')[0]!.args).toEqual(['tok', 'p9', 'id-1']);
    await answer(named('requestConnection')[0], record('n', { initiatedByMe: true }));
    await requested;
    expect(ids(hook)).toEqual(['n', 'a']);
  });

  it('marks a blocked record as blocked by me now, and drops a removed one', async () => {
    const hook = await started(page(['a', 'b']));
    const blocked = begin(hook, (value) => value.block('a'));
    await answer(named('blockConnection')[0]);
    await blocked;
    const item = hook.result.current.items[0]!;
    expect([item.status, item.blockedByMe]).toEqual(['Blocked', true]);
    expect(Date.now() - Date.parse(item.updatedUtc!)).toBeLessThan(5_000);
    const removed = begin(hook, (value) => value.remove('b'));
    await answer(named('removeConnection')[0]);
    await removed;
    expect(ids(hook)).toEqual(['a']);
  });

  it('keeps the list when a write fails, and rejects with its error', async () => {
    const hook = await started(page(['a']));
    const refused = new ApiError('client', 'no', { status: 409 });
    const removed = begin(hook, (value) => value.remove('a'));
    await answer(named('removeConnection')[0], refused);
    await expect(removed).rejects.toBe(refused);
    expect(ids(hook)).toEqual(['a']);
  });

  it.each<[string, () => void, string, boolean]>([
    ['no token', () => (session.auth = { token: null, playerId: 'p1' }), 'not_authenticated', true],
    [
      'a local identity',
      () => (session.selected = { id: 'local-abc' }),
      'identity_not_synced',
      false,
    ],
    ['no identity', () => (session.selected = null), 'identity_not_synced', false],
  ])('with %s, fails requests and accepts before any call', async (_, arrange, code, anyWrite) => {
    arrange();
    const hook = start();
    await act(() => new Promise((done) => setTimeout(done, 10)));
    const before = calls.length;
    const value = hook.result.current;
    expect(value.canWrite).toBe(false);
    await expect(value.accept('a')).rejects.toMatchObject({ kind: 'client', code });
    await expect(value.request('p9')).rejects.toMatchObject({ kind: 'client', code });
    if (anyWrite) {
      await expect(value.block('a')).rejects.toMatchObject({
        message: 'Not signed in',
        status: 401,
        code,
      });
      await expect(value.remove('a')).rejects.toMatchObject({ code });
      await expect(value.load('a')).rejects.toMatchObject({ code });
    }
    expect(calls).toHaveLength(before);
  });

  it('loads one full record without touching the list', async () => {
    const hook = await started(page(['a']));
    const loaded = begin(hook, (value) => value.load('a'));
    const full = record('a', { tags: [], sharing: { location: 'Precise' } });
    await answer(named('fetchConnection')[0], full);
    expect(await loaded).toEqual(full);
    expect('sharing' in hook.result.current.items[0]!).toBe(false);
  });
});

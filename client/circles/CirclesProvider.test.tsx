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
import type { Page } from './api';
import { CirclesProvider, useCircles, type CirclesValue } from './CirclesProvider';
import { normalize, normalizeCombinedRows, type Circle, type CircleInput } from './records';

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
    'fetchCircles',
    'fetchCircle',
    'fetchCirclePreview',
    'fetchCircleMembers',
    'fetchSuggestedCircles',
    'fetchCombinedCircles',
    'createCircle',
    'updateCircle',
    'joinCircle',
    'setCircleIdentity',
    'setCircleNotifications',
    'setCircleSharing',
    'leaveCircle',
    'deleteCircle',
    'addCircleMember',
    'setCircleMemberRole',
    'removeCircleMember',
    'confirmLocationJoin',
    'dismissLocationJoin',
  ]),
);

const circle = (id: string, fields: Record<string, unknown> = {}): Circle =>
  normalize({ id, name: id, type: 'Community', myRole: 'Member', memberCount: 2, ...fields });
const page = (ids: string[], nextCursor: string | null = null): Page<Circle> => ({
  items: ids.map((id) => circle(id)),
  nextCursor,
});
const suggestion = (id: string) => ({ circle: circle(id, { myRole: null }), count: 3 });

const NEW_CIRCLE: CircleInput = {
  name: 'N',
  type: 'Family',
  visibility: 'Hidden',
  parentCircleId: null,
};

type Hook = ReturnType<typeof start>;
type Act = (value: CirclesValue) => Promise<unknown>;

const ids = (hook: Hook) => hook.result.current.items.map((item) => item.id);
const named = (name: string) => callsNamed(calls, name);
const lists = () => named('fetchCircles');

const wrapper = ({ children }: { children: ReactNode }) => (
  <StrictMode>
    <CirclesProvider>{children}</CirclesProvider>
  </StrictMode>
);

function start() {
  return renderHook(() => useCircles(), { wrapper });
}

// A started provider showing `first` as its first page, with its side lists answered.
async function started(first: Page<Circle>, combined: unknown[] = [], suggested: unknown[] = []) {
  const hook = start();
  await answer(await latestCall(calls, 'fetchCircles'), first);
  await answer(await latestCall(calls, 'fetchSuggestedCircles'), suggested);
  await answer(await latestCall(calls, 'fetchCombinedCircles'), normalizeCombinedRows(combined));
  return hook;
}

beforeEach(() => {
  session.auth = { token: 'tok', playerId: 'p1' };
  session.selected = { id: 'id-1' };
  calls.length = 0;
  localStorage.clear();
});

describe('useCircles', () => {
  it('refuses to work outside its provider', () => {
    refusesOutsideProvider(useCircles, 'useCircles must be used inside CirclesProvider');
  });
});

describe('CirclesProvider start', () => {
  it('shows the cached list at once, then a visible first page of 50, and the side lists after it', async () => {
    localStorage.setItem(
      'ks.circles',
      JSON.stringify({ playerId: 'p1', savedAt: 1, items: [circle('cached')] }),
    );
    const hook = start();
    expect([hook.result.current.ready, ids(hook)]).toEqual([true, ['cached']]);
    const first = await latestCall(calls, 'fetchCircles');
    expect(first!.args.slice(0, 2)).toEqual(['tok', { limit: 50 }]);
    expect(hook.result.current.refreshing).toBe(true);
    expect(named('fetchSuggestedCircles')).toEqual([]);

    await answer(first, page(['a', 'b'], 'n1'));
    expect([ids(hook), hook.result.current.hasMore, hook.result.current.refreshing]).toEqual([
      ['a', 'b'],
      true,
      false,
    ]);
    expect(cachedList<Circle>('circles')).toMatchObject({
      playerId: 'p1',
      items: [{ id: 'a' }, { id: 'b' }],
    });

    await answer(await latestCall(calls, 'fetchSuggestedCircles'), [suggestion('s')]);
    const rows = normalizeCombinedRows([
      { key: 'fam', type: 'Family', circles: [{ id: 'a' }, { id: 'x' }] },
    ]);
    await answer(await latestCall(calls, 'fetchCombinedCircles'), rows);
    const value = hook.result.current;
    expect(value.suggested.map((each) => each.circle.id)).toEqual(['s']);
    expect(value.combined.map((row) => row.key)).toEqual(['fam']);
    expect([...value.absorbedIds]).toEqual(['a', 'x']);
  });

  it.each([
    ['another player', JSON.stringify({ playerId: 'p2', savedAt: 1, items: [circle('x')] })],
    ['broken JSON', '{"playerId":"p1","items":[{'],
  ])('starts empty and ready from a cache of %s', (_, text) => {
    localStorage.setItem('ks.circles', text);
    const hook = start();
    expect([hook.result.current.ready, ids(hook)]).toEqual([true, []]);
  });

  it('keeps the side lists when fetching them again fails', async () => {
    const hook = await started(
      page(['a']),
      [{ key: 'k', type: 'Network', circles: [] }],
      [suggestion('s')],
    );
    act(() => void hook.result.current.refresh(true));
    await answer(lists().at(-1), page(['a']));
    await answer(
      await latestCall(calls, 'fetchSuggestedCircles', 2),
      new ApiError('server', 'down'),
    );
    await answer(
      await latestCall(calls, 'fetchCombinedCircles', 2),
      new ApiError('network', 'off'),
    );
    expect(hook.result.current.suggested).toHaveLength(1);
    expect(hook.result.current.combined).toHaveLength(1);
    expect(hook.result.current.error).toBeNull();
  });
});

describe('CirclesProvider players', () => {
  it('never shows the former player, cached or late, after a switch', async () => {
    localStorage.setItem(
      'ks.circles',
      JSON.stringify({ playerId: 'p1', savedAt: 1, items: [circle('p1-cached')] }),
    );
    const hook = await started(page(['a1'], 'n1'), [], [suggestion('s1')]);
    act(() => void hook.result.current.refresh());
    act(() => void hook.result.current.loadMore());
    const [refreshOfP1, pageOfP1] = lists().slice(-2);
    const joined = begin(hook, (value) => value.join('j1'));

    session.auth = { token: 'tok2', playerId: 'p2' };
    hook.rerender();
    expect([ids(hook), hook.result.current.suggested]).toEqual([[], []]);
    const firstOfP2 = lists().at(-1);
    expect(firstOfP2!.args[0]).toBe('tok2');
    await answer(refreshOfP1, page(['late']));
    await answer(pageOfP1, page(['later']));
    await answer(named('fetchSuggestedCircles').at(-1), [suggestion('late')]);
    await answer(named('joinCircle')[0], circle('j1'));
    await joined;
    expect([ids(hook), hook.result.current.suggested]).toEqual([[], []]);

    await answer(firstOfP2, page(['b1']));
    expect(ids(hook)).toEqual(['b1']);
    expect(hook.result.current.refreshing).toBe(false);
    expect(hook.result.current.loadingMore).toBe(false);
    expect(cachedList<Circle>('circles')).toMatchObject({ playerId: 'p2', items: [{ id: 'b1' }] });
  });

  it('is ready without a player and calls nothing', async () => {
    session.auth = { token: null, playerId: null };
    const hook = start();
    await act(() => new Promise((done) => setTimeout(done, 10)));
    expect([hook.result.current.ready, ids(hook), calls]).toEqual([true, [], []]);
  });
});

describe('CirclesProvider races', () => {
  it.each([
    ['the later started answers first', true],
    ['the later started answers last', false],
  ])('takes the later started of two refreshes when %s', async (_, newerFirst) => {
    const hook = await started(page(['a']));
    act(() => void hook.result.current.refresh());
    act(() => void hook.result.current.refresh());
    const [older, newer] = lists().slice(-2);
    const answers = [() => answer(newer, page(['new'])), () => answer(older, page(['old']))];
    if (!newerFirst) answers.reverse();
    for (const give of answers) await give();
    expect(ids(hook)).toEqual(['new']);
    expect(hook.result.current.refreshing).toBe(false);
    expect(cachedList<Circle>('circles')?.items.map((item) => item.id)).toEqual(['new']);
  });

  it('takes only the later started fetch of combined rows', async () => {
    const hook = await started(page(['a']));
    act(() => void hook.result.current.refresh(true));
    await answer(lists().at(-1), page(['a']));
    const olderRows = await latestCall(calls, 'fetchCombinedCircles', 2);
    const updated = begin(hook, (value) => value.update('a', { name: 'A' }));
    await answer(named('updateCircle')[0], circle('a'));
    await updated;
    const newerRows = named('fetchCombinedCircles').at(-1);
    await answer(newerRows, normalizeCombinedRows([{ key: 'new', type: 'Family', circles: [] }]));
    await answer(olderRows, normalizeCombinedRows([{ key: 'old', type: 'Family', circles: [] }]));
    expect(hook.result.current.combined.map((row) => row.key)).toEqual(['new']);
  });

  const writes: [string, Act, string, unknown][] = [
    ['create', (value) => value.create(NEW_CIRCLE), 'createCircle', circle('n')],
    ['join', (value) => value.join('j'), 'joinCircle', circle('j')],
    ['update', (value) => value.update('b', { name: 'B' }), 'updateCircle', circle('b')],
    ['leave', (value) => value.leave('a'), 'leaveCircle', undefined],
    ['remove', (value) => value.remove('a'), 'deleteCircle', undefined],
    ['addMember', (value) => value.addMember('a', 'p9', 'Member'), 'addCircleMember', {}],
  ];
  it.each(
    writes.flatMap(([name, write, call, reply]) => [
      ['refresh', name, write, call, reply] as const,
      ['page load', name, write, call, reply] as const,
    ]),
  )(
    'drops a %s started before %s answered, so it cannot undo it',
    async (load, _, write, call, reply) => {
      const hook = await started(page(['a', 'b'], 'n1'));
      if (load === 'refresh') act(() => void hook.result.current.refresh(true));
      else act(() => void hook.result.current.loadMore());
      const listed = lists().at(-1);
      const done = begin(hook, write);
      await answer(named(call)[0], reply);
      await done;
      const afterWrite = hook.result.current.items;

      await answer(listed, page(load === 'refresh' ? ['a', 'b'] : ['c']));
      expect(hook.result.current.items).toBe(afterWrite);
      expect(hook.result.current.loadingMore).toBe(false);
    },
  );

  it('does not bring back a dismissed suggestion from a fetch started before', async () => {
    const hook = await started(page(['a']), [], [suggestion('s1'), suggestion('s2')]);
    act(() => void hook.result.current.refresh(true));
    await answer(lists().at(-1), page(['a']));
    const running = await latestCall(calls, 'fetchSuggestedCircles', 2);
    const dismissed = begin(hook, (value) => value.dismissLocation('s1'));
    await answer(named('dismissLocationJoin')[0]);
    await dismissed;
    expect(hook.result.current.suggested.map((each) => each.circle.id)).toEqual(['s2']);
    await answer(running, [suggestion('s1'), suggestion('s2')]);
    expect(hook.result.current.suggested.map((each) => each.circle.id)).toEqual(['s2']);
  });
});

describe('CirclesProvider pages', () => {
  it('appends a page without the circles already listed, once, and moves to its cursor', async () => {
    const hook = await started(page(['a', 'b'], 'n1'));
    act(() => {
      void hook.result.current.loadMore();
      void hook.result.current.loadMore();
    });
    expect(lists()).toHaveLength(2);
    const call = lists().at(-1);
    expect(call!.args[1]).toEqual({ after: 'n1', limit: 50 });
    expect(hook.result.current.loadingMore).toBe(true);
    await answer(call, {
      items: [circle('b', { name: 'changed' }), circle('c'), circle('c')],
      nextCursor: null,
    });
    expect(ids(hook)).toEqual(['a', 'b', 'c']);
    expect(hook.result.current.items[1]!.name).toBe('b');
    expect([hook.result.current.hasMore, hook.result.current.loadingMore]).toEqual([false, false]);
    act(() => void hook.result.current.loadMore());
    expect(lists()).toHaveLength(2);
  });

  it('keeps the list on a failed page and shows the failure until cleared', async () => {
    const hook = await started(page(['a'], 'n1'));
    act(() => void hook.result.current.loadMore());
    const refused = new ApiError('client', 'no', { status: 400, serverMessage: 'Nope.' });
    await answer(lists().at(-1), refused);
    expect([ids(hook), hook.result.current.error, hook.result.current.hasMore]).toEqual([
      ['a'],
      'Nope.',
      true,
    ]);
    act(() => hook.result.current.clearError());
    expect(hook.result.current.error).toBeNull();
  });

  it('refreshes silently when the circles are bumped', async () => {
    const hook = await started(page(['a']));
    act(() => bumpSync('circles'));
    expect(lists()).toHaveLength(2);
    expect(hook.result.current.refreshing).toBe(false);
    await answer(lists().at(-1), page(['b', 'a']));
    expect(ids(hook)).toEqual(['b', 'a']);
  });
});

describe('CirclesProvider writes', () => {
  it.each<[string, Act, string, Circle, string[]]>([
    [
      'a changed circle moves first',
      (v) => v.update('c', {}),
      'updateCircle',
      circle('c'),
      ['c', 'a', 'b'],
    ],
    [
      'a joined circle enters first',
      (v) => v.join('n'),
      'joinCircle',
      circle('n'),
      ['n', 'a', 'b', 'c'],
    ],
    [
      'a new room never enters',
      (v) => v.create({ name: 'R', type: 'Event', visibility: 'Hidden', parentCircleId: 'a' }),
      'createCircle',
      circle('r', { parentCircleId: 'a', myRole: 'Owner' }),
      ['a', 'b', 'c'],
    ],
    [
      'a circle that became a session leaves',
      (v) => v.update('b', { parentCircleId: 'a' }),
      'updateCircle',
      circle('b', { parentCircleId: 'a' }),
      ['a', 'c'],
    ],
    [
      'a circle without my role leaves',
      (v) => v.setSharing('b', { allowChat: true }),
      'setCircleSharing',
      circle('b', { myRole: null }),
      ['a', 'c'],
    ],
    [
      'a new identity keeps the circle, first',
      (v) => v.setIdentity('b', 'id-2'),
      'setCircleIdentity',
      circle('b'),
      ['b', 'a', 'c'],
    ],
    [
      'notifications keep the circle, first',
      (v) => v.setNotifications('c', true, false),
      'setCircleNotifications',
      circle('c'),
      ['c', 'a', 'b'],
    ],
  ])('%s, and the combined rows are fetched again', async (_, write, call, reply, expected) => {
    const hook = await started(page(['a', 'b', 'c']));
    const before = named('fetchCombinedCircles').length;
    const done = begin(hook, write);
    await answer(named(call)[0], reply);
    expect(await done).toEqual(reply);
    expect(ids(hook)).toEqual(expected);
    expect(cachedList<Circle>('circles')?.items.map((item) => item.id)).toEqual(expected);
    expect(named('fetchCombinedCircles')).toHaveLength(before + 1);
  });

  it.each<[string, Act, string]>([
    ['leave', (v) => v.leave('b'), 'leaveCircle'],
    ['remove', (v) => v.remove('b'), 'deleteCircle'],
  ])('%s drops the circle and fetches the combined rows again', async (_, write, call) => {
    const hook = await started(page(['a', 'b']));
    const before = named('fetchCombinedCircles').length;
    const done = begin(hook, write);
    await answer(named(call)[0]);
    await done;
    expect(ids(hook)).toEqual(['a']);
    expect(named('fetchCombinedCircles')).toHaveLength(before + 1);
  });

  it('counts added and removed members, never below 0, and leaves the list alone for a role', async () => {
    const hook = await started({
      items: [circle('a', { memberCount: 0 }), circle('b', { memberCount: 4 })],
      nextCursor: null,
    });
    const counts = () => hook.result.current.items.map((item) => item.memberCount);
    const removed = begin(hook, (v) => v.removeMember('a', 'p9'));
    await answer(named('removeCircleMember')[0]);
    await removed;
    expect(counts()).toEqual([0, 4]);
    const added = begin(hook, (v) => v.addMember('b', 'p9', 'Helper'));
    expect(named('addCircleMember')[0]!.args).toEqual(['tok', 'b', 'p9', 'Helper']);
    await answer(named('addCircleMember')[0], { playerId: 'p9' });
    await added;
    expect(counts()).toEqual([0, 5]);
    const items = hook.result.current.items;
    const role = begin(hook, (v) => v.setRole('b', 'p9', 'Moderator'));
    await answer(named('setCircleMemberRole')[0], { playerId: 'p9' });
    await role;
    expect(hook.result.current.items).toBe(items);
  });

  it('joins a suggested circle as the chosen identity and drops its suggestion', async () => {
    const hook = await started(page(['a']), [], [suggestion('s1'), suggestion('s2')]);
    const confirmed = begin(hook, (v) => v.confirmLocation('s1', 'id-7'));
    expect(named('confirmLocationJoin')[0]!.args).toEqual(['tok', 's1', 'id-7']);
    await answer(named('confirmLocationJoin')[0], circle('s1', { type: 'Location' }));
    await confirmed;
    expect(ids(hook)).toEqual(['s1', 'a']);
    expect(hook.result.current.suggested.map((each) => each.circle.id)).toEqual(['s2']);
  });

  it('keeps the list when a write fails, and rejects with its error', async () => {
    const hook = await started(page(['a']));
    const refused = new ApiError('client', 'no', { status: 409 });
    const left = begin(hook, (v) => v.leave('a'));
    await answer(named('leaveCircle')[0], refused);
    await expect(left).rejects.toBe(refused);
    expect(ids(hook)).toEqual(['a']);
  });

  it('uses the selected identity when none is given, and a given one over a local selection', async () => {
    const hook = await started(page([]));
    const joined = begin(hook, (v) => v.join('j'));
    expect(named('joinCircle')[0]!.args).toEqual(['tok', 'j', 'id-1']);
    await answer(named('joinCircle')[0], circle('j'));
    await joined;
    const created = begin(hook, (v) => v.create(NEW_CIRCLE));
    expect(named('createCircle')[0]!.args).toEqual(['tok', { ...NEW_CIRCLE, identityId: 'id-1' }]);
    await answer(named('createCircle')[0], circle('n'));
    await created;

    session.selected = { id: 'local-abc' };
    hook.rerender();
    expect([hook.result.current.canWrite, hook.result.current.defaultIdentityId]).toEqual([
      false,
      null,
    ]);
    const asGiven = begin(hook, (v) => v.setIdentity('j', 'id-2'));
    expect(named('setCircleIdentity')[0]!.args).toEqual(['tok', 'j', 'id-2']);
    await answer(named('setCircleIdentity')[0], circle('j'));
    await asGiven;
  });
});

describe('CirclesProvider guards', () => {
  const everyCall: [string, Act][] = [
    ['load', (v) => v.load('a')],
    ['members', (v) => v.members('a', null)],
    ['create', (v) => v.create(NEW_CIRCLE)],
    ['update', (v) => v.update('a', {})],
    ['join', (v) => v.join('a')],
    ['setIdentity', (v) => v.setIdentity('a')],
    ['setNotifications', (v) => v.setNotifications('a', true, true)],
    ['setSharing', (v) => v.setSharing('a', {})],
    ['leave', (v) => v.leave('a')],
    ['remove', (v) => v.remove('a')],
    ['addMember', (v) => v.addMember('a', 'p9', 'Member')],
    ['setRole', (v) => v.setRole('a', 'p9', 'Member')],
    ['removeMember', (v) => v.removeMember('a', 'p9')],
    ['confirmLocation', (v) => v.confirmLocation('a')],
    ['dismissLocation', (v) => v.dismissLocation('a')],
  ];

  it('fails every call "Not signed in" without a token, before any request', async () => {
    session.auth = { token: null, playerId: 'p1' };
    const hook = start();
    await act(() => new Promise((done) => setTimeout(done, 10)));
    expect(calls).toEqual([]);
    for (const [name, run] of everyCall) {
      await expect(run(hook.result.current), name).rejects.toMatchObject({
        kind: 'client',
        message: 'Not signed in',
        status: 401,
        code: 'not_authenticated',
      });
    }
    act(() => void hook.result.current.loadMore());
    await act(() => hook.result.current.refresh());
    expect(calls).toEqual([]);
  });

  it.each<[string, { id: string } | null, string | undefined]>([
    ['no selected identity', null, undefined],
    ['a local selected identity', { id: 'local-abc' }, undefined],
    ['a local identity given', { id: 'id-1' }, 'local-xyz'],
  ])(
    'fails the writes made as an identity with %s, before any request',
    async (_, selected, given) => {
      session.selected = selected;
      const hook = await started(page(['a']));
      const before = calls.length;
      const value = hook.result.current;
      for (const run of [
        () => value.create({ ...NEW_CIRCLE, identityId: given }),
        () => value.join('a', given),
        () => value.setIdentity('a', given),
        () => value.confirmLocation('a', given),
      ]) {
        await expect(run()).rejects.toMatchObject({
          kind: 'client',
          message: 'Identity not synced',
          status: undefined,
          code: 'identity_not_synced',
        });
      }
      expect(calls).toHaveLength(before);
    },
  );

  it('fetches a preview without signing in, leaving the list alone', async () => {
    session.auth = { token: null, playerId: null };
    const hook = start();
    const previewed = begin(hook, (v) => v.preview('c1'));
    expect(named('fetchCirclePreview')[0]!.args).toEqual(['c1']);
    await answer(named('fetchCirclePreview')[0], { id: 'c1', name: 'Choir' });
    expect(await previewed).toMatchObject({ id: 'c1' });
    expect(ids(hook)).toEqual([]);
  });

  it('fetches a page of 50 members after a cursor', async () => {
    const hook = await started(page(['a']));
    const fetched = begin(hook, (v) => v.members('a', 'm1'));
    expect(named('fetchCircleMembers')[0]!.args).toEqual(['tok', 'a', { after: 'm1', limit: 50 }]);
    await answer(named('fetchCircleMembers')[0], { items: [], nextCursor: null });
    await fetched;
  });
});

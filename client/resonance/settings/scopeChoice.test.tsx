import { act, renderHook } from '@testing-library/react';
import type { Identity } from '../identity/identityRecord';
import {
  circleLevelOf,
  useCircleScope,
  useIdentityOrAccount,
  useScreenScope,
  type CircleLevel,
} from './scopeChoice';

const session = vi.hoisted(() => ({
  auth: { playerId: 'p-1' as string | null },
  identity: { selected: null as Identity | null },
}));
vi.mock('../../foundation/session/AuthProvider', () => ({ useAuth: () => session.auth }));
vi.mock('../identity/IdentityProvider', () => ({ useIdentity: () => session.identity }));

const named = (id: string, name: string) => ({ id, name }) as Identity;
const wren = named('id-7', 'Wren');

beforeEach(() => {
  session.auth.playerId = 'p-1';
  session.identity.selected = wren;
});

describe('useIdentityOrAccount', () => {
  it('shows the selected identity, and the account defaults at the member level', () => {
    const { result } = renderHook(() => useIdentityOrAccount());
    expect(result.current).toMatchObject({
      scope: { scopeKind: 'Identity', scopeId: 'id-7' },
      level: 'identity',
      identityName: 'Wren',
    });
    act(() => result.current.setLevel('member'));
    expect(result.current.scope).toEqual({ scopeKind: 'Member', scopeId: 'p-1' });
  });

  it('always means the identity selected now', () => {
    const { result, rerender } = renderHook(() => useIdentityOrAccount('identity'));
    session.identity.selected = named('id-9', 'Fern');
    rerender();
    expect(result.current.scope).toEqual({ scopeKind: 'Identity', scopeId: 'id-9' });
  });

  it.each([
    ['a local identity', named('local-abcd1234', 'Wren')],
    ['no identity', null],
  ])('gives the account defaults for %s', (_, selected) => {
    session.identity.selected = selected;
    const { result } = renderHook(() => useIdentityOrAccount('identity'));
    expect(result.current.scope).toEqual({ scopeKind: 'Member', scopeId: 'p-1' });
    expect(result.current.level).toBe('identity');
  });

  it('has no scope for the account without a player id', () => {
    session.auth.playerId = null;
    const { result } = renderHook(() => useIdentityOrAccount('member'));
    expect(result.current.scope).toBeNull();
  });

  it('keeps one scope object while the scope stays the same', () => {
    const { result, rerender } = renderHook(() => useIdentityOrAccount());
    const first = result.current.scope;
    rerender();
    expect(result.current.scope).toBe(first);
  });
});

describe('useCircleScope', () => {
  const full = { membershipId: 'm-3', identityId: 'id-7' };
  it.each<[CircleLevel, object, string, string]>([
    ['circle', full, 'CircleMembership', 'm-3'],
    ['identity', full, 'Identity', 'id-7'],
    ['member', full, 'Member', 'p-1'],
    ['circle', { identityId: 'id-7' }, 'Member', 'p-1'],
    ['identity', { membershipId: 'm-3' }, 'Member', 'p-1'],
  ])('at the %s level of %j: %s %s', (initial, context, scopeKind, scopeId) => {
    const { result } = renderHook(() => useCircleScope({ ...context, initial }));
    expect(result.current.scope).toEqual({ scopeKind, scopeId });
  });

  it('starts at the circle level', () => {
    const { result } = renderHook(() => useCircleScope(full));
    expect(result.current.level).toBe('circle');
  });
});

describe('useScreenScope', () => {
  it.each<[string, Record<string, string>, boolean, string, object | null]>([
    [
      'a membership with its identity level',
      { membershipId: 'm-3', identityId: 'id-2', scopeKind: 'Identity', scopeId: 'id-2' },
      true,
      'circle',
      { scopeKind: 'Identity', scopeId: 'id-2' },
    ],
    [
      'a membership',
      { membershipId: 'm-3', scopeKind: 'CircleMembership', scopeId: 'm-3' },
      true,
      'circle',
      { scopeKind: 'CircleMembership', scopeId: 'm-3' },
    ],
    [
      'nearby, kept',
      { scopeKind: 'Nearby', scopeId: 'id-2' },
      true,
      'none',
      { scopeKind: 'Nearby', scopeId: 'id-2' },
    ],
    [
      'nearby, not kept',
      { scopeKind: 'Nearby', scopeId: 'id-2' },
      false,
      'account',
      { scopeKind: 'Identity', scopeId: 'id-7' },
    ],
    [
      'the account',
      { scopeKind: 'Member' },
      true,
      'account',
      { scopeKind: 'Member', scopeId: 'p-1' },
    ],
    ['no scope', {}, true, 'account', { scopeKind: 'Member', scopeId: 'p-1' }],
    [
      'an identity',
      { scopeKind: 'Identity', scopeId: 'id-2' },
      true,
      'account',
      { scopeKind: 'Identity', scopeId: 'id-7' },
    ],
  ])('%s', (_, params, keepNearby, chips, scope) => {
    const { result } = renderHook(() => useScreenScope(params, keepNearby));
    expect(result.current.chips).toBe(chips);
    expect(result.current.scope).toEqual(scope);
  });

  it.each([
    ['Identity', 'identity'],
    ['Member', 'member'],
    ['CircleMembership', 'circle'],
    [undefined, 'circle'],
  ])('opens a circle screen for %s at the %s level', (kind, level) => {
    expect(circleLevelOf(kind)).toBe(level);
  });
});

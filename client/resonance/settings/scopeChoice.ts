// The scope a resonance screen shows, chosen by a level the member picks with the scope chips.
import { useMemo, useState } from 'react';
import { useAuth } from '../../foundation/session/AuthProvider';
import { useIdentity } from '../identity/IdentityProvider';
import { isLocalIdentity } from '../identity/identityRecord';
import {
  parseScope,
  type CircleContext,
  type RouteParams,
  type Scope,
  type ScopeKind,
} from '../terms/scope';

export type AccountLevel = 'identity' | 'member';
export type CircleLevel = 'circle' | 'identity' | 'member';

function useScope(kind: ScopeKind | null, id: string | null | undefined): Scope | null {
  return useMemo(() => (kind && id ? { scopeKind: kind, scopeId: id } : null), [kind, id]);
}

export interface IdentityOrAccount {
  scope: Scope | null; // null without a player id
  level: AccountLevel;
  setLevel(level: AccountLevel): void;
  identityName: string | null; // the selected identity's
}

// The identity level always means the identity selected now. A local identity is not known to the
// service yet, so the account's defaults stand in for it.
export function useIdentityOrAccount(initialLevel: AccountLevel = 'identity'): IdentityOrAccount {
  const { playerId } = useAuth();
  const { selected } = useIdentity();
  const [level, setLevel] = useState(initialLevel);
  const onIdentity = level === 'identity' && selected !== null && !isLocalIdentity(selected);
  const scope = useScope(onIdentity ? 'Identity' : 'Member', onIdentity ? selected.id : playerId);
  return { scope, level, setLevel, identityName: selected?.name ?? null };
}

export interface CircleScopeInput {
  membershipId?: string | null;
  identityId?: string | null; // the identity the member is in the circle as
  initial?: CircleLevel;
}

export interface CircleScope {
  scope: Scope | null; // null without a player id
  level: CircleLevel;
  setLevel(level: CircleLevel): void;
}

// Each level falls back to the account's defaults when the circle context lacks its id.
export function useCircleScope({
  membershipId,
  identityId,
  initial = 'circle',
}: CircleScopeInput): CircleScope {
  const { playerId } = useAuth();
  const [level, setLevel] = useState(initial);
  const [kind, id]: [ScopeKind, string | null | undefined] =
    level === 'circle' && membershipId
      ? ['CircleMembership', membershipId]
      : level === 'identity' && identityId
        ? ['Identity', identityId]
        : ['Member', playerId];
  return { scope: useScope(kind, id), level, setLevel };
}

export type ScreenScope =
  | ({ chips: 'circle'; circle: CircleContext } & CircleScope)
  | ({ chips: 'account'; circle: CircleContext } & IdentityOrAccount)
  | { chips: 'none'; circle: CircleContext; scope: Scope | null };

// The scope of an engine or settings screen from its address: a circle membership's levels when
// it names a membership, the nearby scope as it stands where the screen keeps it (`keepNearby`),
// else the identity or the account's defaults. The address's scope kind picks the first level.
export function useScreenScope(params: RouteParams, keepNearby: boolean): ScreenScope {
  const { playerId } = useAuth();
  const parsed = parseScope(params, playerId ?? '');
  const circle: CircleContext = {
    membershipId: params.membershipId ?? null,
    identityId: params.identityId ?? null,
    name: params.name ?? null,
  };
  const inCircle = useCircleScope({
    membershipId: circle.membershipId,
    identityId: circle.identityId,
    initial: circleLevelOf(params.scopeKind),
  });
  const onAccount = useIdentityOrAccount(parsed.scopeKind === 'Member' ? 'member' : 'identity');
  const nearby = useScope(parsed.scopeKind, parsed.scopeId);
  if (circle.membershipId) return { chips: 'circle', circle, ...inCircle };
  if (keepNearby && parsed.scopeKind === 'Nearby') return { chips: 'none', circle, scope: nearby };
  return { chips: 'account', circle, ...onAccount };
}

// The first level of a circle's chips, from the scope kind the screen was opened with.
export function circleLevelOf(scopeKind: string | undefined): CircleLevel {
  if (scopeKind === 'Identity') return 'identity';
  return scopeKind === 'Member' ? 'member' : 'circle';
}

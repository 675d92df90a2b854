// The scope a term list belongs to, and how it travels in a screen's address.

export type ScopeKind = 'Member' | 'Identity' | 'CircleMembership' | 'Nearby' | 'Circle';

export interface Scope {
  scopeKind: ScopeKind;
  scopeId: string; // the player id for "Member"
}

export type RouteParams = Readonly<Record<string, string | undefined>>;

// "Circle" is left out on purpose: a term screen opened from a circle shows the member's own list.
const ROUTE_SCOPE_KINDS: readonly ScopeKind[] = [
  'Member',
  'Identity',
  'CircleMembership',
  'Nearby',
];

export function memberScope(playerId: string): Scope {
  return { scopeKind: 'Member', scopeId: playerId };
}

// The scope a screen's address names. A scope other than the account's that lacks its id is the
// account's: an identity or membership scope carrying the player id names nothing that exists.
export function parseScope(params: RouteParams, playerId: string): Scope {
  const kind = params.scopeKind as ScopeKind;
  const scopeId = params.scopeId;
  if (!ROUTE_SCOPE_KINDS.includes(kind) || kind === 'Member' || !scopeId) {
    return memberScope(playerId);
  }
  return { scopeKind: kind, scopeId };
}

export function scopeParams(scope: Scope): { scopeKind: ScopeKind; scopeId: string } {
  return { scopeKind: scope.scopeKind, scopeId: scope.scopeId };
}

export interface CircleContext {
  membershipId?: string | null;
  identityId?: string | null;
  name?: string | null;
}

// The address parameters of a circle context: none without a membership.
export function circleParams(circle: CircleContext): Record<string, string> {
  if (!circle.membershipId) return {};
  const params: Record<string, string> = { membershipId: circle.membershipId };
  if (circle.identityId) params.identityId = circle.identityId;
  if (circle.name) params.name = circle.name;
  return params;
}

// Whose list a scope is, and which broader lists it inherits from: an identity inherits from its
// owner's account defaults, an identity's nearby settings and a circle membership from the
// identity. A circle's own list belongs to its members and inherits nothing.
import type { FastifyRequest } from 'fastify';
import type { EmulatorContext } from '../../core/area.ts';
import { fail } from '../../core/errors.ts';
import { requirePlayer } from '../accounts.ts';
import { findCircle, membershipById } from '../circles/store.ts';
import { presenceOf } from '../circles/tree.ts';
import { activeGrantFor } from '../identities/access.ts';

export const SCOPE_KINDS = ['Member', 'Identity', 'CircleMembership', 'Nearby', 'Circle'] as const;
export type ScopeKind = (typeof SCOPE_KINDS)[number];

export interface Scope {
  kind: ScopeKind;
  id: string;
}

function identityOwner(ctx: EmulatorContext, identityId: string): string | undefined {
  return ctx.db
    .prepare('SELECT owner_player_id FROM identities WHERE id = ?')
    .pluck()
    .get(identityId) as string | undefined;
}

// The owner of an identity, and whoever the owner lets use it for now.
export function mayUseIdentity(ctx: EmulatorContext, playerId: string, identityId: string) {
  const owner = identityOwner(ctx, identityId);
  return owner === playerId || (owner !== undefined && activeGrantFor(ctx, identityId, playerId));
}

function isCallers(ctx: EmulatorContext, playerId: string, scope: Scope): boolean {
  switch (scope.kind) {
    case 'Member':
      return scope.id === playerId;
    case 'Identity':
    case 'Nearby':
      return mayUseIdentity(ctx, playerId, scope.id);
    case 'CircleMembership':
      return membershipById(ctx, scope.id)?.player_id === playerId;
    case 'Circle': {
      const circle = findCircle(ctx, scope.id);
      return circle !== undefined && presenceOf(ctx, circle, playerId) !== null;
    }
  }
}

// The one place that decides whether the caller may read and change a scope's list.
export function assertScopeIsCallers(ctx: EmulatorContext, playerId: string, scope: Scope): void {
  if (!isCallers(ctx, playerId, scope)) {
    throw fail(403, 'scope_not_yours', 'This list belongs to somebody else.');
  }
}

// The scope itself first, then each broader one out to the account defaults. Only called for a
// scope that passed assertScopeIsCallers.
export function scopeChain(ctx: EmulatorContext, scope: Scope): Scope[] {
  switch (scope.kind) {
    case 'Member':
      return [scope];
    case 'Identity':
      return [scope, { kind: 'Member', id: identityOwner(ctx, scope.id)! }];
    case 'Nearby':
      return [scope, ...scopeChain(ctx, { kind: 'Identity', id: scope.id })];
    case 'CircleMembership': {
      const identityId = membershipById(ctx, scope.id)!.identity_id;
      return [scope, ...scopeChain(ctx, { kind: 'Identity', id: identityId })];
    }
    case 'Circle':
      return [scope];
  }
}

// The chain of a scope the calling member may use, or a refusal.
export function callersChain(
  ctx: EmulatorContext,
  request: FastifyRequest,
  kind: ScopeKind,
  id: string,
): Scope[] {
  const scope = { kind, id };
  assertScopeIsCallers(ctx, requirePlayer(ctx, request), scope);
  return scopeChain(ctx, scope);
}

// The member who carries the terms of a scope's list; a circle carries its own.
export function scopeMember(chain: readonly Scope[]): string {
  return chain[chain.length - 1]!.id;
}

// The steps of a connection's life: asked for as one identity, accepted by the other side as one
// of theirs, blocked by either side, removed (declined, withdrawn, ended, unblocked). The calls
// and the test control that acts as another member both go through these.
import type { EmulatorContext } from '../../core/area.ts';
import { utc } from '../../core/clock.ts';
import { fail } from '../../core/errors.ts';
import { playerExists } from '../accounts.ts';
import { defaultIdentityId } from '../identities.ts';
import { mayUseIdentity } from '../terms/scopes.ts';
import {
  connectionBetween,
  deleteConnection,
  insertConnection,
  otherParty,
  partyConnection,
  sideOf,
  updateSide,
  type ConnectionRow,
} from './store.ts';
import { identitiesUsedBy, tagStep } from './tags.ts';

function requireOwnIdentity(ctx: EmulatorContext, playerId: string, identityId: string) {
  if (!mayUseIdentity(ctx, playerId, identityId)) {
    throw fail(403, 'identity_not_yours', 'You can only connect as one of your identities.');
  }
}

export function requireMember(ctx: EmulatorContext, playerId: string) {
  if (!playerExists(ctx, playerId)) throw fail(404, 'player_not_found', 'There is no such member.');
}

export function requestConnection(
  ctx: EmulatorContext,
  playerId: string,
  targetPlayerId: string,
  identityId: string,
): ConnectionRow {
  requireOwnIdentity(ctx, playerId, identityId);
  if (targetPlayerId === playerId) {
    throw fail(400, 'connection_to_self', 'You cannot connect with yourself.');
  }
  requireMember(ctx, targetPlayerId);
  if (connectionBetween(ctx, playerId, targetPlayerId)) {
    throw fail(409, 'connection_exists', 'You are already connected or asked already.');
  }
  const now = utc(ctx.clock.now());
  const id = insertConnection(ctx, playerId, targetPlayerId, now);
  // The one asked has shown nothing yet: they meet the asker as the name they go by.
  const target = { playerId: targetPlayerId, identityId: defaultIdentityId(ctx, targetPlayerId) };
  tagStep(ctx, id, [{ playerId, identityId }, target], now);
  return partyConnection(ctx, playerId, id);
}

export function acceptConnection(
  ctx: EmulatorContext,
  playerId: string,
  connectionId: string,
  identityId: string,
): ConnectionRow {
  const row = partyConnection(ctx, playerId, connectionId);
  requireOwnIdentity(ctx, playerId, identityId);
  if (row.status !== 'Pending') {
    throw fail(409, 'connection_not_pending', 'Only a waiting request can be accepted.');
  }
  if (row.player_a === playerId) {
    throw fail(403, 'connection_not_yours_to_accept', 'The one you asked accepts, not you.');
  }
  const now = utc(ctx.clock.now());
  ctx.db
    .prepare(
      `UPDATE connections SET status = 'Accepted', accepted_utc = ?, updated_utc = ?
       WHERE id = ?`,
    )
    .run(now, now, row.id);
  const asker = row.player_a;
  const askersIdentity = identitiesUsedBy(ctx, row.id, asker)[0] ?? defaultIdentityId(ctx, asker);
  tagStep(
    ctx,
    row.id,
    [
      { playerId: asker, identityId: askersIdentity },
      { playerId, identityId },
    ],
    now,
  );
  return partyConnection(ctx, playerId, row.id);
}

// Each side's block is its own; the connection stays "Blocked" while either holds one.
export function blockConnection(ctx: EmulatorContext, playerId: string, connectionId: string) {
  const row = partyConnection(ctx, playerId, connectionId);
  if (sideOf(ctx, row.id, playerId).blocked === 1) return row;
  updateSide(ctx, row.id, playerId, { blocked: 1 });
  ctx.db
    .prepare(`UPDATE connections SET status = 'Blocked', updated_utc = ? WHERE id = ?`)
    .run(utc(ctx.clock.now()), row.id);
  return partyConnection(ctx, playerId, row.id);
}

// A block holds until its own author lets go: removing a connection the other side blocked only
// lifts the caller's own block, if any, and answers as if it were gone, so nobody learns of a block.
export function removeConnection(ctx: EmulatorContext, playerId: string, connectionId: string) {
  const row = partyConnection(ctx, playerId, connectionId);
  if (sideOf(ctx, row.id, otherParty(row, playerId)).blocked === 1) {
    updateSide(ctx, row.id, playerId, { blocked: 0 });
  } else {
    deleteConnection(ctx, row.id);
  }
}

// Connects two members as their default identities, asked for by `from`, and has the other
// accept when `status` is "Accepted". For tests that need connections without the steps.
export function storeConnection(
  ctx: EmulatorContext,
  from: string,
  to: string,
  status: 'Pending' | 'Accepted',
): string {
  requireMember(ctx, from);
  const row =
    connectionBetween(ctx, from, to) ??
    requestConnection(ctx, from, to, defaultIdentityId(ctx, from));
  if (status === 'Accepted' && row.status !== 'Accepted') {
    acceptConnection(ctx, row.player_b, row.id, defaultIdentityId(ctx, row.player_b));
  }
  return row.id;
}

// What taking an invitation does, whether it came as a link or as a scanned code: connect with the
// member who invited, or join their circle, as the identity the taker chose. Both go through the
// connections' and circles' own steps. The answer says "ok", "already" or "failed" with a code.
import type { EmulatorContext } from '../../core/area.ts';
import { ServiceError, fail } from '../../core/errors.ts';
import { playerExists } from '../accounts.ts';
import { addMembership } from '../circles/lifecycle.ts';
import { ownMembership, storedCircle } from '../circles/store.ts';
import { acceptConnection, requestConnection } from '../connections/steps.ts';
import { connectionBetween } from '../connections/store.ts';
import type { Side } from '../connections/tags.ts';
import { defaultIdentityId } from '../identities.ts';
import { mayUseIdentity } from '../terms/scopes.ts';

export interface Outcome {
  status: 'ok' | 'already' | 'failed';
  code: string | null;
  error: string | null;
  connectionId: string | null;
  circleId: string | null;
}

const done = (
  status: 'ok' | 'already',
  ids: { connectionId?: string; circleId?: string },
): Outcome => ({
  status,
  code: null,
  error: null,
  connectionId: ids.connectionId ?? null,
  circleId: ids.circleId ?? null,
});

// Runs a taking in one transaction; a refusal by the rules becomes a "failed" answer.
export function outcomeOf(ctx: EmulatorContext, take: () => Outcome): Outcome {
  try {
    return ctx.db.transaction(take)();
  } catch (error) {
    if (!(error instanceof ServiceError)) throw error;
    return {
      status: 'failed',
      code: error.code,
      error: error.message,
      connectionId: null,
      circleId: null,
    };
  }
}

function requireOwnIdentity(ctx: EmulatorContext, taker: Side): void {
  if (!mayUseIdentity(ctx, taker.playerId, taker.identityId)) {
    throw fail(403, 'identity_not_yours', 'Choose one of your own identities.');
  }
}

// The inviter agreed by inviting and the taker by taking, so the two end up connected: a request
// waiting between them is accepted, else the inviter asks and the taker accepts. A block, on either
// side, is never revealed: it reads as a connection that did not take.
export function connectWithInviter(ctx: EmulatorContext, inviter: Side, taker: Side): Outcome {
  requireOwnIdentity(ctx, taker);
  if (inviter.playerId === taker.playerId) {
    throw fail(400, 'connection_self', 'That was your own invitation.');
  }
  if (!playerExists(ctx, inviter.playerId)) {
    throw fail(404, 'member_not_found', 'That member no longer exists.');
  }
  // The identity invited as may have been deleted since; the inviter then meets as their default.
  const inviterIdentity = mayUseIdentity(ctx, inviter.playerId, inviter.identityId)
    ? inviter.identityId
    : defaultIdentityId(ctx, inviter.playerId);
  const existing = connectionBetween(ctx, inviter.playerId, taker.playerId);
  if (existing?.status === 'Accepted') return done('already', { connectionId: existing.id });
  if (existing?.status === 'Blocked') {
    throw fail(404, 'connection_not_found', 'That did not take.');
  }
  const pending =
    existing ?? requestConnection(ctx, inviter.playerId, taker.playerId, inviterIdentity);
  const accepting = pending.player_b === taker.playerId ? taker.identityId : inviterIdentity;
  acceptConnection(ctx, pending.player_b, pending.id, accepting);
  return done('ok', { connectionId: pending.id });
}

// The taker joins the circle as a member under the chosen identity, whatever its visibility: the
// invitation is the way into a circle that is not open to all.
export function joinInvitedCircle(ctx: EmulatorContext, circleId: string, taker: Side): Outcome {
  requireOwnIdentity(ctx, taker);
  storedCircle(ctx, circleId);
  if (ownMembership(ctx, circleId, taker.playerId)) return done('already', { circleId });
  addMembership(ctx, circleId, taker.playerId, taker.identityId, 'Member');
  return done('ok', { circleId });
}

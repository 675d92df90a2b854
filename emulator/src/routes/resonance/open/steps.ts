// What a member does with a resonance: answer it, ask to see why, or compare with a connection.
// The calls and the test control that acts as a member both go through these.
import type { EmulatorContext } from '../../../core/area.ts';
import { utc } from '../../../core/clock.ts';
import { fail } from '../../../core/errors.ts';
import { acceptConnection, requestConnection } from '../../connections/steps.ts';
import { connectionBetween, partyConnection } from '../../connections/store.ts';
import { tagStep } from '../../connections/tags.ts';
import { bestMatch } from './compute.ts';
import { memberInputs, ownIdentities } from './members.ts';
import {
  comparisonOf,
  CONNECTED,
  DECLINED,
  insertResonance,
  OPEN,
  otherSide,
  pairOf,
  partyResonance,
  sideOf,
  stateOf,
  updateResonance,
  type PairSide,
  type ResonanceRow,
} from './store.ts';

export interface AnswerBody {
  yes: boolean;
  identityIds?: string[];
  allIdentities?: boolean;
}

// The identities a member answers as. A yes naming none is the identity the resonance arose under
// (else the member's first): a member with one identity sends none, and is never refused for it.
function answeringIdentities(
  ctx: EmulatorContext,
  row: ResonanceRow,
  side: PairSide,
  playerId: string,
  body: AnswerBody,
): string[] {
  const own = ownIdentities(ctx, playerId).map((identity) => identity.id);
  if (body.allIdentities) return own;
  const asked = [...new Set(body.identityIds ?? [])];
  if (asked.some((id) => !own.includes(id))) {
    throw fail(403, 'identity_not_yours', 'You can only answer as one of your identities.');
  }
  if (asked.length > 0) return asked;
  const arose = side === 'low' ? row.identity_low : row.identity_high;
  return [own.includes(arose) ? arose : own[0]!];
}

export function answerResonance(
  ctx: EmulatorContext,
  playerId: string,
  id: string,
  body: AnswerBody,
): ResonanceRow {
  const row = partyResonance(ctx, playerId, id);
  if (stateOf(ctx, row) !== OPEN) {
    throw fail(409, 'resonance_closed', 'This resonance is no longer open.');
  }
  const side = sideOf(row, playerId);
  if ((side === 'low' ? row.answer_low : row.answer_high) !== null) {
    throw fail(409, 'resonance_answered', 'You have answered this resonance already.');
  }
  const identities = answeringIdentities(ctx, row, side, playerId, body);
  if (!body.yes) {
    return updateResonance(ctx, row.id, { [`answer_${side}`]: 'No', state: DECLINED });
  }
  const answered = updateResonance(ctx, row.id, {
    [`answer_${side}`]: 'Yes',
    [`answered_as_${side}`]: JSON.stringify(identities),
  });
  const theirs = otherSide(side);
  return (theirs === 'low' ? answered.answer_low : answered.answer_high) === 'Yes'
    ? ctx.db.transaction(() => connect(ctx, answered))()
    : answered;
}

// Both said yes: the low side asks as its first answering identity, the high side accepts as its
// own, and any further identities each side answered as are tagged on the connection too. A
// request already waiting between them is accepted instead; a block leaves them unconnected.
function connect(ctx: EmulatorContext, row: ResonanceRow): ResonanceRow {
  const low = JSON.parse(row.answered_as_low!) as string[];
  const high = JSON.parse(row.answered_as_high!) as string[];
  const identitiesOf = (playerId: string) => (playerId === row.player_low ? low : high);
  let connection = connectionBetween(ctx, row.player_low, row.player_high);
  if (connection?.status === 'Blocked') return updateResonance(ctx, row.id, { state: 'Closed' });
  connection ??= requestConnection(ctx, row.player_low, row.player_high, low[0]!);
  if (connection.status === 'Pending') {
    const accepting = connection.player_b;
    connection = acceptConnection(ctx, accepting, connection.id, identitiesOf(accepting)[0]!);
  }
  const extra = [
    ...low.slice(1).map((identityId) => ({ playerId: row.player_low, identityId })),
    ...high.slice(1).map((identityId) => ({ playerId: row.player_high, identityId })),
  ];
  if (extra.length > 0) tagStep(ctx, connection.id, extra, utc(ctx.clock.now()));
  return updateResonance(ctx, row.id, { state: CONNECTED, connection_id: connection.id });
}

export function askToReveal(ctx: EmulatorContext, playerId: string, id: string): ResonanceRow {
  const row = partyResonance(ctx, playerId, id);
  if (stateOf(ctx, row) !== CONNECTED) {
    throw fail(409, 'resonance_not_connected', 'Only connected members can see why they resonate.');
  }
  return updateResonance(ctx, row.id, { [`asked_${sideOf(row, playerId)}`]: 1 });
}

// A comparison of an accepted connection, made on the first ask with every engine on for both
// under which they match, whatever their thresholds; revealed once both asked.
export function compareConnection(
  ctx: EmulatorContext,
  playerId: string,
  connectionId: string,
): ResonanceRow {
  const connection = partyConnection(ctx, playerId, connectionId);
  if (connection.status !== 'Accepted') {
    throw fail(409, 'connection_not_accepted', 'Only accepted connections can be compared.');
  }
  const row = comparisonOf(ctx, connection.id) ?? newComparison(ctx, connection.id, playerId);
  return updateResonance(ctx, row.id, { [`asked_${sideOf(row, playerId)}`]: 1 });
}

function newComparison(ctx: EmulatorContext, connectionId: string, playerId: string) {
  const connection = partyConnection(ctx, playerId, connectionId);
  const [low, high] = pairOf(connection.player_a, connection.player_b);
  const members = { low: memberInputs(ctx, low), high: memberInputs(ctx, high) };
  const found = bestMatch(ctx, members, (match, sides) =>
    [sides.low, sides.high].every((side) => side.on.has(match.key)),
  );
  return insertResonance(ctx, {
    kind: 'Connection',
    pair: {
      low: { playerId: low, identityId: found?.identities.low ?? members.low.sides[0]!.identityId },
      high: {
        playerId: high,
        identityId: found?.identities.high ?? members.high.sides[0]!.identityId,
      },
    },
    contextKind: 'Connection',
    contextName: null,
    strength: found?.strength ?? 0,
    matches: found?.matches ?? [],
    signature: '',
    state: CONNECTED,
    connectionId,
    computedUtc: utc(ctx.clock.now()),
    expiresUtc: null,
  });
}

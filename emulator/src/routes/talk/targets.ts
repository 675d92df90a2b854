// Whom a conversation is with: the people of a connection or circle the player belongs to, the
// identity each shows there, the target's name as the player sees it, and who may mute others.
import type { EmulatorContext } from '../../core/area.ts';
import { fail } from '../../core/errors.ts';
import { identityOf } from '../circles/records.ts';
import { canManage } from '../circles/rights.ts';
import { findCircle } from '../circles/store.ts';
import { presenceOf, presencesIn } from '../circles/tree.ts';
import { shownIdentity } from '../connections/presented.ts';
import { partyConnection } from '../connections/store.ts';
import { identitiesUsedBy } from '../connections/tags.ts';
import { defaultIdentityId } from '../identities.ts';
import { activeGrantFor } from '../identities/access.ts';
import type { TargetKind } from './store.ts';

export interface Person {
  playerId: string;
  identityId: string;
}

export interface Target {
  kind: TargetKind;
  id: string;
  name: string;
  people: Person[];
  // May mute the others for everyone.
  canManage: boolean;
}

export function targetFor(ctx: EmulatorContext, playerId: string, kind: string, id: string) {
  if (kind === 'Connection') return connectionTarget(ctx, playerId, id);
  if (kind === 'Circle') return circleTarget(ctx, playerId, id);
  if (kind === 'Introduction') {
    throw fail(404, 'introduction_not_found', 'There is no such introduction.');
  }
  throw fail(400, 'invalid_target', 'Conversations are with a connection or a circle.');
}

function connectionTarget(ctx: EmulatorContext, playerId: string, id: string): Target {
  const row = partyConnection(ctx, playerId, id);
  if (row.status !== 'Accepted') {
    throw fail(403, 'talk_not_allowed', 'You can talk once both of you agreed to connect.');
  }
  const people = [row.player_a, row.player_b].map((party) => ({
    playerId: party,
    identityId: identitiesUsedBy(ctx, row.id, party)[0] ?? defaultIdentityId(ctx, party),
  }));
  const name = shownIdentity(ctx, row, playerId).nickname;
  return { kind: 'Connection', id, name, people, canManage: false };
}

function circleTarget(ctx: EmulatorContext, playerId: string, id: string): Target {
  const row = findCircle(ctx, id);
  if (!row) throw fail(404, 'circle_not_found', 'That circle does not exist.');
  if (!presenceOf(ctx, row, playerId)) {
    throw fail(403, 'talk_not_allowed', 'Only members of this circle can talk in it.');
  }
  const people = presencesIn(ctx, row).map((p) => ({
    playerId: p.playerId,
    identityId: p.identityId,
  }));
  return { kind: 'Circle', id, name: row.name, people, canManage: canManage(ctx, row, playerId) };
}

// The identity the player talks as: the one asked for when it is theirs to use, else the one they
// show in the target.
export function speakingIdentity(
  ctx: EmulatorContext,
  target: Target,
  playerId: string,
  asked: string | undefined,
): string {
  if (asked !== undefined) {
    if (!usableIdentity(ctx, playerId, asked)) {
      throw fail(404, 'identity_not_found', 'There is no such identity.');
    }
    return asked;
  }
  return target.people.find((p) => p.playerId === playerId)!.identityId;
}

export function usableIdentity(ctx: EmulatorContext, playerId: string, identityId: string) {
  const owner = ctx.db
    .prepare('SELECT owner_player_id FROM identities WHERE id = ?')
    .pluck()
    .get(identityId) as string | undefined;
  return owner === playerId || (owner !== undefined && activeGrantFor(ctx, identityId, playerId));
}

export function nicknameOf(ctx: EmulatorContext, identityId: string): string {
  return identityOf(ctx, identityId)?.nickname ?? 'Member';
}

// Who is who in the conversation, for the client's chat and call views.
export function directory(ctx: EmulatorContext, people: readonly Person[]) {
  return people.map((p) => {
    const identity = identityOf(ctx, p.identityId);
    return {
      streamUserId: p.identityId,
      identityId: p.identityId,
      nickname: identity?.nickname ?? 'Member',
      imageUrl: identity?.imageUrl ?? null,
    };
  });
}

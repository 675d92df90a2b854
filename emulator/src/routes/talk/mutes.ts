// Muting in a conversation: in a circle its managers mute a member for everyone; between two
// connected members either one mutes the other. A mute withdraws the member's grant to send audio
// in the session's call, and unmuting gives it back.
import { randomUUID } from 'node:crypto';
import type { EmulatorContext } from '../../core/area.ts';
import { fail } from '../../core/errors.ts';
import { idField } from '../terms/fields.ts';
import type { Action } from './actions.ts';
import { requireLive } from './life.ts';
import { setGrant, systemLine } from './link.ts';
import type { SessionRow } from './store.ts';
import { saveSession } from './store.ts';
import { nicknameOf, targetFor } from './targets.ts';

export function muteAction(mute: boolean): Action {
  return {
    method: 'POST',
    path: mute ? '/mute' : '/unmute',
    body: { properties: { playerId: idField }, required: ['playerId'] },
    run(ctx, { row, me, playerId, body }) {
      requireLive(row);
      const target = targetFor(ctx, playerId, row.target_kind, row.target_id);
      const forEveryone = target.kind === 'Circle';
      if (forEveryone && !target.canManage) {
        throw fail(403, 'talk_not_manager', 'Only the managers of this circle can mute members.');
      }
      const other = target.people.find((p) => p.playerId === body['playerId']);
      if (!other || other.playerId === playerId) {
        throw fail(404, 'talk_member_not_found', 'That member is not in this conversation.');
      }
      const mutes = row.details.mutes.filter((m) => m.playerId === other.playerId);
      // A manager lifts any mute of the circle; between two members only the one who muted.
      const lifted = mutes.filter((m) => forEveryone || m.byPlayerId === playerId);
      if (mute && mutes.length === 0) {
        row.details.mutes.push({
          id: randomUUID(),
          playerId: other.playerId,
          byPlayerId: playerId,
          forEveryone,
        });
      } else if (!mute) {
        if (lifted.length === 0)
          throw fail(404, 'talk_mute_not_found', 'That member is not muted.');
        row.details.mutes = row.details.mutes.filter((m) => !lifted.includes(m));
      }
      saveSession(ctx, row);
      applyGrant(ctx, row, other.identityId, other.playerId);
      systemLine(ctx, row, mute ? 'muted' : 'unmuted', {
        ks_name: nicknameOf(ctx, me.identity_id),
        ks_other: nicknameOf(ctx, other.identityId),
        ...(mute ? { ks_all: forEveryone } : {}),
      });
      return 'none';
    },
  };
}

function applyGrant(ctx: EmulatorContext, row: SessionRow, identityId: string, playerId: string) {
  setGrant(ctx, row, identityId, !row.details.mutes.some((m) => m.playerId === playerId));
}

// A call registered again keeps the mutes in force.
export function applyMutes(
  ctx: EmulatorContext,
  row: SessionRow,
  people: { playerId: string; identityId: string }[],
) {
  for (const person of people) applyGrant(ctx, row, person.identityId, person.playerId);
}

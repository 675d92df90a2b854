// A session's life: started from a target, joined and left by its people, kept alive by heartbeats
// and messages, ended by a member or after ten quiet minutes.
import type { EmulatorContext } from '../../core/area.ts';
import { utc } from '../../core/clock.ts';
import { fail } from '../../core/errors.ts';
import { closeCall, systemLine } from './link.ts';
import {
  insertSession,
  isSpoken,
  liveSessions,
  participantOf,
  participantsOf,
  saveParticipant,
  saveSession,
  type ParticipantRow,
  type SessionRow,
} from './store.ts';
import { nicknameOf, type Target } from './targets.ts';

export const QUIET_LIMIT_MS = 10 * 60 * 1000;

const nowOf = (ctx: EmulatorContext) => utc(ctx.clock.now());

const addMode = (modes: string[], mode: string) =>
  modes.includes(mode) ? modes : [...modes, mode];

export function startSession(
  ctx: EmulatorContext,
  target: Target,
  identityId: string,
  language: string | null,
): SessionRow {
  const row = insertSession(ctx, target.kind, target.id, nowOf(ctx), language);
  systemLine(ctx, row, 'started', { ks_name: nicknameOf(ctx, identityId) });
  return row;
}

// The player is in the session in this mode from now on; moving between writing and speaking
// leaves a line in the chat.
export function joinSession(
  ctx: EmulatorContext,
  row: SessionRow,
  playerId: string,
  identityId: string,
  mode: string,
): ParticipantRow {
  const now = nowOf(ctx);
  const before = participantOf(ctx, row.id, playerId);
  const wasSpeaking = before !== undefined && before.left_utc === null && isSpoken(before.mode);
  const participant: ParticipantRow = {
    session_id: row.id,
    player_id: playerId,
    identity_id: identityId,
    mode,
    modes_used: addMode(before?.modes_used ?? [], mode),
    talk_seconds: before?.talk_seconds ?? 0,
    consented: before?.consented ?? 0,
    joined_utc: before?.joined_utc ?? now,
    left_utc: null,
  };
  saveParticipant(ctx, participant);
  row.details.modesUsed = addMode(row.details.modesUsed, mode);
  row.last_active_utc = now;
  saveSession(ctx, row);
  const name = nicknameOf(ctx, identityId);
  if (isSpoken(mode) && (!wasSpeaking || before.mode !== mode)) {
    systemLine(ctx, row, 'entered', { ks_name: name, ks_mode: mode });
  } else if (!isSpoken(mode) && wasSpeaking) {
    systemLine(ctx, row, 'exited', { ks_name: name, ks_mode: before.mode });
  }
  return participant;
}

// A participant still in the session, or the refusal the client acts on.
export function requireParticipant(ctx: EmulatorContext, row: SessionRow, playerId: string) {
  const participant = participantOf(ctx, row.id, playerId);
  if (!participant) {
    throw fail(403, 'talk_not_participant', 'You are not in this conversation.');
  }
  return participant;
}

export function requireLive(row: SessionRow): void {
  if (row.ended_utc !== null) {
    throw fail(409, 'talk_session_ended', 'This conversation has ended.');
  }
}

export function heartbeat(
  ctx: EmulatorContext,
  row: SessionRow,
  playerId: string,
  mode: string,
  talkSeconds: number,
): void {
  const participant = requireParticipant(ctx, row, playerId);
  requireLive(row);
  if (participant.left_utc !== null) {
    throw fail(403, 'talk_not_participant', 'You left this conversation.');
  }
  const joined = joinSession(ctx, row, playerId, participant.identity_id, mode);
  // Seconds only grow: a late or restarted client never takes talk time away.
  saveParticipant(ctx, { ...joined, talk_seconds: Math.max(joined.talk_seconds, talkSeconds) });
}

export function leaveSession(ctx: EmulatorContext, row: SessionRow, playerId: string): void {
  const participant = participantOf(ctx, row.id, playerId);
  if (!participant || participant.left_utc !== null || row.ended_utc !== null) return;
  if (isSpoken(participant.mode)) {
    systemLine(ctx, row, 'exited', {
      ks_name: nicknameOf(ctx, participant.identity_id),
      ks_mode: participant.mode,
    });
  }
  saveParticipant(ctx, { ...participant, mode: 'Text', left_utc: nowOf(ctx) });
}

// Ends the session for everyone: by a member (named in the chat) or by the service.
export function endSession(
  ctx: EmulatorContext,
  row: SessionRow,
  byIdentityId: string | null,
  at = nowOf(ctx),
): void {
  row.ended_utc = at;
  for (const recording of row.details.recordings) recording.endedUtc ??= at;
  if (row.details.realLife) row.details.realLife.endedUtc ??= at;
  saveSession(ctx, row);
  for (const p of participantsOf(ctx, row.id)) {
    if (p.left_utc === null) saveParticipant(ctx, { ...p, left_utc: at });
  }
  closeCall(ctx, row);
  systemLine(ctx, row, 'ended', byIdentityId ? { ks_name: nicknameOf(ctx, byIdentityId) } : {});
}

// Sessions nobody heard from for ten minutes end at the end of that silence.
export function endQuietSessions(ctx: EmulatorContext): void {
  const now = ctx.clock.now().getTime();
  for (const row of liveSessions(ctx)) {
    const quietSince = Date.parse(row.last_active_utc);
    if (now - quietSince >= QUIET_LIMIT_MS) {
      endSession(ctx, row, null, utc(new Date(quietSince + QUIET_LIMIT_MS)));
    }
  }
}

// Opening a conversation with a target: its chat channel, the session in progress (started when
// asked), and the call to join for a spoken mode.
import type { EmulatorContext } from '../../core/area.ts';
import { openCall, openChannel } from './link.ts';
import { joinSession, startSession } from './life.ts';
import { applyMutes } from './mutes.ts';
import { sessionRecord, type RecordOptions } from './record.ts';
import { isSpoken, isVideo, liveSessionOf } from './store.ts';
import { directory, speakingIdentity, targetFor } from './targets.ts';

export interface OpenBody {
  targetKind: string;
  targetId: string;
  identityId?: string;
  mode?: string;
  language?: string;
  startIfNone?: boolean;
}

export function openConversation(
  ctx: EmulatorContext,
  playerId: string,
  body: OpenBody,
  options: RecordOptions,
) {
  const target = targetFor(ctx, playerId, body.targetKind, body.targetId);
  const identityId = speakingIdentity(ctx, target, playerId, body.identityId);
  const mode = body.mode ?? 'Text';
  const channel = openChannel(ctx, target);
  let row = liveSessionOf(ctx, target.kind, target.id);
  if (!row && body.startIfNone) {
    row = startSession(ctx, target, identityId, body.language ?? null);
  }
  if (row) joinSession(ctx, row, playerId, identityId, mode);
  const call = row && isSpoken(mode) ? openCall(ctx, row, target, isVideo(mode)) : null;
  if (row && call) applyMutes(ctx, row, target.people);
  return {
    session: row ? sessionRecord(ctx, row, playerId, options) : null,
    channel,
    call,
    identities: directory(ctx, target.people),
    targetName: target.name,
  };
}

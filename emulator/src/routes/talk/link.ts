// The talk area's one way into the conversation provider: the channel and call of a session, its
// system lines, and what was written and spoken there.
import type { EmulatorContext } from '../../core/area.ts';
import { utc } from '../../core/clock.ts';
import {
  callStretches,
  channelMessages,
  endCall,
  ensureChannel,
  postSystemMessage,
  registerCall,
  setSendAudio,
} from '../../provider/index.ts';
import type { SessionRow } from './store.ts';
import type { Target } from './targets.ts';

export interface Ref {
  type: string;
  id: string;
}

export const channelOf = (row: { target_kind: string; target_id: string }): Ref => ({
  type: 'messaging',
  id: `${row.target_kind.toLowerCase()}-${row.target_id}`,
});

export const callOf = (row: SessionRow): Ref => ({ type: 'default', id: row.id });

export function openChannel(ctx: EmulatorContext, target: Target): Ref {
  const channel = channelOf({ target_kind: target.kind, target_id: target.id });
  ensureChannel(ctx, { ...channel, members: target.people.map((p) => p.identityId) });
  return channel;
}

export function openCall(ctx: EmulatorContext, row: SessionRow, target: Target, video: boolean) {
  const call = callOf(row);
  registerCall(ctx, {
    ...call,
    members: target.people.map((p) => p.identityId),
    custom: { ks_target_kind: target.kind, ks_target_id: target.id, ks_camera_on: video },
  });
  return call;
}

export function closeCall(ctx: EmulatorContext, row: SessionRow): void {
  endCall(ctx, callOf(row));
}

export function setGrant(ctx: EmulatorContext, row: SessionRow, userId: string, allowed: boolean) {
  setSendAudio(ctx, callOf(row), userId, allowed);
}

// A line written by the service into the target's chat; `ks_kind` tells the client what happened.
export function systemLine(
  ctx: EmulatorContext,
  row: SessionRow,
  kind: string,
  fields: Record<string, unknown> = {},
): void {
  const custom = { ks_kind: kind, ks_utc: utc(ctx.clock.now()), ...fields };
  postSystemMessage(ctx, channelOf(row), kind.replaceAll('_', ' '), custom);
}

// Members' own messages, deleted and service lines left out.
export function chatLines(ctx: EmulatorContext, channel: Ref) {
  return channelMessages(ctx, channel)
    .filter((m) => m.deleted_at === null && !m.custom['ks_kind'])
    .map((m) => ({
      utc: new Date(m.created_at).toISOString(),
      userId: m.user.id,
      text: m.text ?? '',
      attachments: m.attachments.map((a) => ({
        type: a.type,
        url: a.url,
        thumbUrl: a.thumbUrl ?? null,
        title: a.title ?? null,
      })),
    }));
}

export function spokenStretches(ctx: EmulatorContext, row: SessionRow) {
  return callStretches(ctx, callOf(row)).map((s) => ({
    userId: s.userId,
    startedUtc: new Date(s.joinedAt).toISOString(),
  }));
}

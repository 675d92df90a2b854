// The emulator's own conversation provider: what the service's areas call (tokens, channels,
// system lines, calls, grants, transcripts' raw material). Members reach it over a WebSocket; see
// the "Conversation provider" part of the emulator's README.
import type { EmulatorContext } from '../core/area.ts';
import { markCallEnded, stretchesOf, storeCall, storeGrant, type Stretch } from './calls.ts';
import {
  SERVICE_USER,
  allMessages,
  channelMembers,
  insertMessage,
  storeChannel,
  type Message,
  type Ref,
} from './channels.ts';
import { announceGrant, endLiveCall } from './liveCalls.ts';
import { hubOf } from './hub.ts';

export { TALK_API_KEY, TokenRefused, issueTalkToken, verifyTalkToken } from './tokens.ts';
export type { TokenRefusal } from './tokens.ts';
export { SERVICE_USER, type Message, type Ref, type Stretch };
export { installProvider, PROVIDER_PATH } from './socket.ts';

// Members are provider user ids (identity ids). Calling again updates who belongs.
export function ensureChannel(
  ctx: EmulatorContext,
  { type, id, members }: Ref & { members: readonly string[] },
): void {
  storeChannel(ctx, { type, id }, members);
}

// A line from the service's own user; it alone may carry ks_* custom fields.
export function postSystemMessage(
  ctx: EmulatorContext,
  ref: Ref,
  text: string,
  custom: Record<string, unknown>,
): Message {
  const message = insertMessage(ctx, ref, SERVICE_USER.id, { text, attachments: [], custom });
  hubOf(ctx).toUsers(channelMembers(ctx, ref), { type: 'message.new', message });
  return message;
}

// Registers (or registers again) a call; custom holds ks_target_kind, ks_target_id and camera-on.
export function registerCall(
  ctx: EmulatorContext,
  {
    type,
    id,
    members,
    custom,
  }: Ref & { members: readonly string[]; custom: Record<string, unknown> },
): void {
  storeCall(ctx, { type, id }, members, custom);
}

// Withdraws or restores a member's right to send audio in a call.
export function setSendAudio(ctx: EmulatorContext, ref: Ref, userId: string, allowed: boolean) {
  storeGrant(ctx, ref, userId, allowed);
  announceGrant(ctx, ref, userId, allowed);
}

export function endCall(ctx: EmulatorContext, ref: Ref): void {
  markCallEnded(ctx, ref);
  endLiveCall(ctx, ref);
}

// Every message of a channel, oldest first, deleted ones included (text null, deleted_at set).
export function channelMessages(ctx: EmulatorContext, ref: Ref): Message[] {
  return allMessages(ctx, ref);
}

// Each member's stretches in a call, in the order they joined; leftAt is null while still in.
export function callStretches(ctx: EmulatorContext, ref: Ref): Stretch[] {
  return stretchesOf(ctx, ref);
}

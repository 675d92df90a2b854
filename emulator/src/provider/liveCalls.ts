// Calls as they happen: joining, leaving, rejecting, ringing, the participant lists, relayed
// signals and custom events, and the send-audio grant as participants see it. State frames go to
// every socket of every member of the call; signals and custom events only to participants.
import type { EmulatorContext } from '../core/area.ts';
import { closeStretches, findCall, openStretch, type StoredCall } from './calls.ts';
import type { Ref } from './channels.ts';
import { FrameError } from './errors.ts';
import { callKey, hubOf, refOfKey, type Participant, type Peer } from './hub.ts';

export const REJECT_REASONS = ['decline', 'busy'] as const;
export const SIGNAL_KINDS = ['offer', 'answer', 'ice'] as const;

function memberCall(ctx: EmulatorContext, peer: Peer, ref: Ref): StoredCall {
  const call = findCall(ctx, ref);
  if (!call) throw new FrameError('call_not_found', 'No such call.');
  if (!call.members.has(peer.user.id)) {
    throw new FrameError('not_call_member', 'Only members of the call may do this.');
  }
  return call;
}

// The participant entry of this very socket, or a refusal.
function ownEntry(ctx: EmulatorContext, peer: Peer, ref: Ref): Participant {
  const entry = hubOf(ctx).calls.get(callKey(ref))?.get(peer.user.id);
  if (!entry || entry.peer !== peer) throw new FrameError('not_in_call', 'Join the call first.');
  return entry;
}

function participantList(call: StoredCall, entries: Map<string, Participant>) {
  return [...entries].map(([userId, p]) => ({
    userId,
    name: p.peer.user.name,
    image: p.peer.user.image,
    joinedAt: p.joinedAt,
    sendAudioAllowed: call.members.get(userId)?.sendAudio ?? false,
    audioOn: p.audioOn,
  }));
}

function announceParticipants(ctx: EmulatorContext, ref: Ref, call: StoredCall): void {
  const hub = hubOf(ctx);
  const participants = participantList(call, hub.participants(ref));
  hub.toUsers(call.members.keys(), { type: 'call.participants', call: ref, participants });
}

export function joinCall(ctx: EmulatorContext, peer: Peer, ref: Ref) {
  const call = memberCall(ctx, peer, ref);
  if (call.endedAt !== null) throw new FrameError('call_ended', 'The call has ended.');
  const hub = hubOf(ctx);
  const entries = hub.participants(ref);
  const ringing = entries.size === 0;
  const userId = peer.user.id;
  const earlier = entries.get(userId);
  if (earlier && earlier.peer !== peer) {
    // One seat per member: joining from another socket moves it there.
    earlier.peer.send({ type: 'call.left', call: ref, reason: 'joined_elsewhere' });
  }
  if (!earlier) openStretch(ctx, ref, userId);
  const sendAudio = call.members.get(userId)!.sendAudio;
  entries.set(userId, {
    peer,
    joinedAt: earlier?.joinedAt ?? ctx.clock.now().toISOString(),
    audioOn: earlier?.audioOn ?? sendAudio,
  });
  if (ringing) {
    const others = [...call.members.keys()].filter((id) => id !== userId);
    hub.toUsers(others, { type: 'call.ring', call: ref, custom: call.custom, from: peer.user });
  }
  announceParticipants(ctx, ref, call);
  return { call: ref, custom: call.custom, participants: participantList(call, entries) };
}

export function leaveCall(ctx: EmulatorContext, peer: Peer, ref: Ref): void {
  ownEntry(ctx, peer, ref);
  const hub = hubOf(ctx);
  hub.participants(ref).delete(peer.user.id);
  if (hub.participants(ref).size === 0) hub.calls.delete(callKey(ref));
  closeStretches(ctx, ref, peer.user.id);
  const call = findCall(ctx, ref);
  if (call) announceParticipants(ctx, ref, call);
}

export function rejectCall(ctx: EmulatorContext, peer: Peer, ref: Ref, reason: string): void {
  const call = memberCall(ctx, peer, ref);
  if (!(REJECT_REASONS as readonly string[]).includes(reason)) {
    throw new FrameError('bad_frame', 'reason is "decline" or "busy".');
  }
  const frame = { type: 'call.rejected', call: ref, userId: peer.user.id, reason };
  hubOf(ctx).toUsers(call.members.keys(), frame);
}

export function relaySignal(
  ctx: EmulatorContext,
  peer: Peer,
  ref: Ref,
  signal: { to: string; kind: string; payload: unknown },
): void {
  ownEntry(ctx, peer, ref);
  const target = hubOf(ctx).calls.get(callKey(ref))?.get(signal.to);
  if (!target || signal.to === peer.user.id) {
    throw new FrameError('not_in_call', 'The receiver is not in this call.');
  }
  const { kind, payload } = signal;
  target.peer.send({ type: 'signal', call: ref, from: peer.user.id, kind, payload });
}

// Custom events (such as ks_wants_to_speak): the sender is always the socket's own user.
export function relayEvent(
  ctx: EmulatorContext,
  peer: Peer,
  ref: Ref,
  event: { name: string; data: unknown },
): void {
  ownEntry(ctx, peer, ref);
  const frame = { type: 'call.event', call: ref, userId: peer.user.id, ...event };
  for (const entry of hubOf(ctx).participants(ref).values()) {
    if (entry.peer !== peer) entry.peer.send(frame);
  }
}

// A member's client says whether it sends audio; turning it on needs the service's grant.
export function setAudio(ctx: EmulatorContext, peer: Peer, ref: Ref, on: boolean): void {
  const entry = ownEntry(ctx, peer, ref);
  const call = findCall(ctx, ref)!;
  if (on && !call.members.get(peer.user.id)?.sendAudio) {
    throw new FrameError('send_audio_not_allowed', 'The service has not allowed sending audio.');
  }
  entry.audioOn = on;
  announceParticipants(ctx, ref, call);
}

export function announceGrant(ctx: EmulatorContext, ref: Ref, userId: string, allowed: boolean) {
  const call = findCall(ctx, ref);
  if (!call) return;
  const hub = hubOf(ctx);
  const entry = hub.calls.get(callKey(ref))?.get(userId);
  if (entry && !allowed) entry.audioOn = false;
  hub.toUsers(call.members.keys(), { type: 'call.send_audio', call: ref, userId, allowed });
  announceParticipants(ctx, ref, call);
}

export function endLiveCall(ctx: EmulatorContext, ref: Ref): void {
  const hub = hubOf(ctx);
  hub.calls.delete(callKey(ref));
  const call = findCall(ctx, ref);
  if (call) hub.toUsers(call.members.keys(), { type: 'call.ended', call: ref });
}

// A closed socket leaves every call it sat in.
export function leaveAllCalls(ctx: EmulatorContext, peer: Peer): void {
  for (const [key, entries] of hubOf(ctx).calls) {
    if (entries.get(peer.user.id)?.peer !== peer) continue;
    leaveCall(ctx, peer, refOfKey(key));
  }
}

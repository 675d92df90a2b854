// What a connected socket may ask, one handler per frame type. Each answers the `result` of its
// `ok` frame or throws a FrameError.
import type { EmulatorContext } from '../core/area.ts';
import {
  channelExists,
  channelMembers,
  editMessage,
  findMessage,
  insertMessage,
  messagePage,
  type Ref,
} from './channels.ts';
import { FrameError } from './errors.ts';
import { hubOf, type Peer } from './hub.ts';
import {
  SIGNAL_KINDS,
  joinCall,
  leaveCall,
  rejectCall,
  relayEvent,
  relaySignal,
  setAudio,
} from './liveCalls.ts';
import { callRef, messageContent, ref, text, type Frame } from './read.ts';

type Handler = (ctx: EmulatorContext, peer: Peer, frame: Frame) => unknown;

function memberChannel(ctx: EmulatorContext, peer: Peer, frame: Frame): Ref {
  const channel = ref(frame);
  if (!channelExists(ctx, channel)) throw new FrameError('channel_not_found', 'No such channel.');
  if (!channelMembers(ctx, channel).includes(peer.user.id)) {
    throw new FrameError('not_channel_member', 'Only members of the channel may do this.');
  }
  return channel;
}

function ownMessage(ctx: EmulatorContext, peer: Peer, frame: Frame) {
  const channel = memberChannel(ctx, peer, frame);
  const message = findMessage(ctx, text(frame, 'messageId'));
  const inChannel = message?.channel.type === channel.type && message.channel.id === channel.id;
  if (!message || !inChannel) throw new FrameError('message_not_found', 'No such message.');
  if (message.user.id !== peer.user.id) {
    throw new FrameError('not_own_message', 'Only its writer may change a message.');
  }
  if (message.deleted_at !== null) throw new FrameError('message_deleted', 'Already deleted.');
  return { channel, message };
}

function broadcast(ctx: EmulatorContext, channel: Ref, frame: object): void {
  hubOf(ctx).toUsers(channelMembers(ctx, channel), frame);
}

export const HANDLERS: Record<string, Handler> = {
  ping: () => ({}),
  watch(ctx, peer, frame) {
    const channel = memberChannel(ctx, peer, frame);
    return { channel, members: channelMembers(ctx, channel), ...messagePage(ctx, channel, null) };
  },
  unwatch(ctx, peer, frame) {
    return { channel: memberChannel(ctx, peer, frame) };
  },
  query_messages(ctx, peer, frame) {
    const channel = memberChannel(ctx, peer, frame);
    return { channel, ...messagePage(ctx, channel, text(frame, 'before')) };
  },
  send_message(ctx, peer, frame) {
    const channel = memberChannel(ctx, peer, frame);
    const message = insertMessage(ctx, channel, peer.user.id, messageContent(frame));
    broadcast(ctx, channel, { type: 'message.new', message });
    return { message };
  },
  update_message(ctx, peer, frame) {
    const { channel, message } = ownMessage(ctx, peer, frame);
    const { text: body } = messageContent({ ...frame, attachments: message.attachments });
    const updated = editMessage(ctx, message.id, { text: body });
    broadcast(ctx, channel, { type: 'message.updated', message: updated });
    return { message: updated };
  },
  delete_message(ctx, peer, frame) {
    const { channel, message } = ownMessage(ctx, peer, frame);
    const deleted = editMessage(ctx, message.id, 'deleted');
    broadcast(ctx, channel, { type: 'message.deleted', message: deleted });
    return { message: deleted };
  },
  join_call: (ctx, peer, frame) => joinCall(ctx, peer, callRef(frame)),
  leave_call(ctx, peer, frame) {
    leaveCall(ctx, peer, callRef(frame));
    return {};
  },
  reject_call(ctx, peer, frame) {
    rejectCall(ctx, peer, callRef(frame), text(frame, 'reason'));
    return {};
  },
  signal(ctx, peer, frame) {
    const kind = text(frame, 'kind');
    if (!(SIGNAL_KINDS as readonly string[]).includes(kind)) {
      throw new FrameError('bad_frame', 'kind is "offer", "answer" or "ice".');
    }
    relaySignal(ctx, peer, callRef(frame), { to: text(frame, 'to'), kind, payload: frame.payload });
    return {};
  },
  call_event(ctx, peer, frame) {
    relayEvent(ctx, peer, callRef(frame), { name: text(frame, 'name'), data: frame.data ?? null });
    return {};
  },
  set_send_audio(ctx, peer, frame) {
    if (typeof frame.enabled !== 'boolean') throw new FrameError('bad_frame', 'enabled: boolean.');
    setAudio(ctx, peer, callRef(frame), frame.enabled);
    return {};
  },
};

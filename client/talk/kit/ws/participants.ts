import type { CallParticipant, KitUser } from '../types';
import type { RemoteMedia } from './peerLink';

// The provider's participant list merged with what only this client knows: the streams, who is
// speaking, and whose audio the member silenced here.

export interface ListedParticipant {
  userId: string;
  name: string;
  image: string | null;
  joinedAt: string | null;
  sendAudioAllowed: boolean;
  audioOn: boolean;
}

export interface LocalKnowledge {
  userId: string;
  microphoneOn: boolean;
  cameraOn: boolean;
  sendAudioAllowed: boolean;
  localAudio: MediaStream | null;
  localVideo: MediaStream | null;
  speaking: ReadonlySet<string>;
  dominant: string | null;
  remoteAudio: ReadonlyMap<string, boolean>;
  mediaOf: (userId: string) => RemoteMedia;
}

const text = (value: unknown): string => (typeof value === 'string' ? value : '');
const textOrNull = (value: unknown): string | null => (typeof value === 'string' ? value : null);

export function readUser(raw: unknown): KitUser | null {
  if (typeof raw !== 'object' || raw === null) return null;
  const user = raw as Record<string, unknown>;
  const id = text(user.id);
  return id ? { id, name: text(user.name), image: textOrNull(user.image) } : null;
}

export function readParticipants(raw: unknown): ListedParticipant[] {
  if (!Array.isArray(raw)) return [];
  return raw.flatMap((entry: Record<string, unknown> | null) => {
    const userId = text(entry?.userId);
    if (!entry || !userId) return [];
    return [
      {
        userId,
        name: text(entry.name),
        image: textOrNull(entry.image),
        joinedAt: textOrNull(entry.joinedAt),
        sendAudioAllowed: entry.sendAudioAllowed !== false,
        audioOn: entry.audioOn === true,
      },
    ];
  });
}

/** A remote participant's audio plays here only when the provider lets it through and we do. */
export function remoteAudioPlays(listed: ListedParticipant, enabledHere: boolean): boolean {
  return listed.sendAudioAllowed && listed.audioOn && enabledHere;
}

export function mergeParticipants(
  listed: readonly ListedParticipant[],
  local: LocalKnowledge,
): CallParticipant[] {
  return listed.map((p) => {
    const isLocal = p.userId === local.userId;
    const remote = isLocal ? null : local.mediaOf(p.userId);
    const remoteAudioEnabled = isLocal || (local.remoteAudio.get(p.userId) ?? true);
    return {
      userId: p.userId,
      name: p.name,
      image: p.image,
      isLocal,
      speaking: local.speaking.has(p.userId),
      isDominantSpeaker: local.dominant === p.userId,
      sendAudioAllowed: isLocal ? local.sendAudioAllowed : p.sendAudioAllowed,
      audioOn: isLocal ? local.microphoneOn : remoteAudioPlays(p, true),
      videoOn: isLocal ? local.cameraOn : remote?.video != null,
      audioStream: isLocal ? local.localAudio : (remote?.audio ?? null),
      videoStream: isLocal ? local.localVideo : (remote?.video ?? null),
      remoteAudioEnabled,
      joinedAt: p.joinedAt,
    };
  });
}

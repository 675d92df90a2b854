import {
  PeerLink,
  type MediaKind,
  type RemoteMedia,
  type SignalKind,
  type SignalPayload,
} from './peerLink';

// One peer connection per remote participant. The later joiner offers: on joining we open a link
// to everyone already there; someone joining after us opens theirs, and we answer. A signal of a
// new session from someone (they came back after a drop, or from another socket) replaces the old
// link with a fresh one. When two members both think they came later (seats the provider had not
// yet freed) and their first offers cross, the offer of the lower user id wins and is sent again
// (the first may have gone to a socket that is gone); it wins only while young, so a link that
// never got an answer does not block a fresh one for ever.

export interface MeshOptions {
  selfId: string;
  iceServers: RTCIceServer[];
  localTrack: (kind: MediaKind) => MediaStreamTrack | null;
  send: (to: string, kind: SignalKind, payload: SignalPayload) => void;
  /** Some participant's received tracks changed. */
  onMedia: () => void;
}

export interface CallMesh {
  /** Opens (offers) a link to a participant who was in the call before us. */
  connect(userId: string): void;
  receive(from: string, kind: SignalKind, payload: unknown): void;
  mediaOf(userId: string): RemoteMedia;
  setLocalTrack(kind: MediaKind, track: MediaStreamTrack | null): void;
  /** Closes the links of everyone not listed. */
  keepOnly(userIds: ReadonlySet<string>): void;
  close(): void;
}

export type CreateMesh = (options: MeshOptions) => CallMesh;

const ANSWER_WAIT_MS = 5000;

const NO_MEDIA: RemoteMedia = { audio: null, video: null };

function readPayload(payload: unknown): SignalPayload | null {
  if (typeof payload !== 'object' || payload === null) return null;
  const { session } = payload as { session?: unknown };
  return typeof session === 'string' ? (payload as SignalPayload) : null;
}

export const createMesh: CreateMesh = (options) => {
  const links = new Map<string, PeerLink>();

  function open(userId: string, session: string, polite: boolean): PeerLink {
    links.get(userId)?.close();
    // Looked up at call time, so whatever wraps the page's RTCPeerConnection sees every link.
    const pc = new window.RTCPeerConnection({ iceServers: options.iceServers });
    const link = new PeerLink({
      session,
      polite,
      pc,
      localTrack: options.localTrack,
      send: (kind, payload) => options.send(userId, kind, payload),
      onMedia: options.onMedia,
    });
    links.set(userId, link);
    return link;
  }

  function drop(userId: string): void {
    const link = links.get(userId);
    if (!link) return;
    link.close();
    links.delete(userId);
    options.onMedia();
  }

  return {
    connect(userId) {
      open(userId, crypto.randomUUID(), false).open(Date.now());
    },
    receive(from, kind, raw) {
      const payload = readPayload(raw);
      if (!payload) return;
      let link = links.get(from);
      if (link?.session !== payload.session) {
        // Only an offer starts a session; stray answers and candidates of an old one are dropped.
        if (kind !== 'offer') return;
        if (link?.awaitsAnswer(Date.now(), ANSWER_WAIT_MS) && options.selfId < from) {
          link.repeatOffer();
          return;
        }
        link = open(from, payload.session, true);
      }
      link.receive(kind, payload);
    },
    mediaOf: (userId) => links.get(userId)?.remoteMedia ?? NO_MEDIA,
    setLocalTrack(kind, track) {
      for (const link of links.values())
        void link.setLocalTrack(kind, track).catch(() => undefined);
    },
    keepOnly(userIds) {
      for (const userId of [...links.keys()]) if (!userIds.has(userId)) drop(userId);
    },
    close() {
      for (const userId of [...links.keys()]) drop(userId);
    },
  };
};

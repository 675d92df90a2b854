// One peer connection to one remote participant. Both sides always carry one audio and one video
// transceiver, so the microphone switches by `replaceTrack` alone; the camera also flips the video
// direction, which tells the other side whether a picture is coming. Later offers (camera, ICE
// restart) follow the perfect-negotiation pattern: the polite side (the earlier joiner) yields.

export type MediaKind = 'audio' | 'video';
export type SignalKind = 'offer' | 'answer' | 'ice';

/** What travels in a signal's payload; `session` tells one connection of a pair from the next. */
export interface SignalPayload {
  session: string;
  description?: RTCSessionDescriptionInit;
  candidate?: RTCIceCandidateInit;
}

export interface RemoteMedia {
  audio: MediaStream | null;
  video: MediaStream | null;
}

export interface PeerLinkOptions {
  session: string;
  polite: boolean;
  pc: RTCPeerConnection;
  localTrack: (kind: MediaKind) => MediaStreamTrack | null;
  send: (kind: SignalKind, payload: SignalPayload) => void;
  onMedia: () => void;
}

const KINDS: readonly MediaKind[] = ['audio', 'video'];

function wantedDirection(
  kind: MediaKind,
  track: MediaStreamTrack | null,
): RTCRtpTransceiverDirection {
  return kind === 'audio' || track ? 'sendrecv' : 'recvonly';
}

const receives = (direction: RTCRtpTransceiverDirection | null | undefined) =>
  direction === 'sendrecv' || direction === 'recvonly';

export class PeerLink {
  readonly session: string;
  private readonly pc: RTCPeerConnection;
  private readonly options: PeerLinkOptions;
  private makingOffer = false;
  private ignoreOffer = false;
  private inbox: Promise<void> = Promise.resolve();
  private readonly streams = new Map<MediaStreamTrack, MediaStream>();
  private media: RemoteMedia = { audio: null, video: null };
  private offeredAt: number | null = null;

  constructor(options: PeerLinkOptions) {
    this.options = options;
    this.session = options.session;
    const pc = options.pc;
    this.pc = pc;
    pc.onnegotiationneeded = () => void this.offer().catch(() => undefined);
    pc.onicecandidate = ({ candidate }) => {
      if (candidate) this.signal('ice', { candidate: candidate.toJSON() });
    };
    pc.ontrack = () => this.refreshMedia();
    pc.onsignalingstatechange = () => {
      if (pc.signalingState === 'stable') this.refreshMedia();
    };
    pc.onconnectionstatechange = () => {
      if (pc.connectionState === 'failed') pc.restartIce();
    };
  }

  /** The later joiner opens: its transceivers make the first negotiation happen. */
  open(now: number): void {
    this.offeredAt = now;
    for (const kind of KINDS) {
      const track = this.options.localTrack(kind);
      this.pc.addTransceiver(track ?? kind, { direction: wantedDirection(kind, track) });
    }
  }

  /** We opened this link and the first answer has not come yet (for at most `waitMs`). */
  awaitsAnswer(now: number, waitMs: number): boolean {
    return this.offeredAt !== null && now - this.offeredAt < waitMs;
  }

  /** Sends our pending offer again (with the candidates gathered so far), in case it was lost. */
  repeatOffer(): void {
    const description = this.pc.localDescription;
    if (this.pc.signalingState === 'have-local-offer' && description) {
      this.signal('offer', { description: description.toJSON() });
    }
  }

  get remoteMedia(): RemoteMedia {
    return this.media;
  }

  receive(kind: SignalKind, payload: SignalPayload): void {
    // In order: a candidate must not overtake the description it belongs to.
    this.inbox = this.inbox.then(() => this.handle(kind, payload)).catch(() => undefined);
  }

  async setLocalTrack(kind: MediaKind, track: MediaStreamTrack | null): Promise<void> {
    const transceiver = this.transceiver(kind);
    if (!transceiver) return;
    await transceiver.sender.replaceTrack(track);
    const direction = wantedDirection(kind, track);
    if (transceiver.direction !== direction) transceiver.direction = direction;
  }

  close(): void {
    this.pc.onnegotiationneeded = null;
    this.pc.onicecandidate = null;
    this.pc.ontrack = null;
    this.pc.onsignalingstatechange = null;
    this.pc.onconnectionstatechange = null;
    this.pc.close();
  }

  private async offer(): Promise<void> {
    try {
      this.makingOffer = true;
      await this.pc.setLocalDescription();
      const description = this.pc.localDescription;
      if (description) this.signal('offer', { description: description.toJSON() });
    } finally {
      this.makingOffer = false;
    }
  }

  private async handle(kind: SignalKind, payload: SignalPayload): Promise<void> {
    const { description, candidate } = payload;
    if (kind === 'ice' && candidate) {
      try {
        await this.pc.addIceCandidate(candidate);
      } catch (error) {
        if (!this.ignoreOffer) throw error;
      }
      return;
    }
    if (!description) return;
    const collision =
      description.type === 'offer' && (this.makingOffer || this.pc.signalingState !== 'stable');
    this.ignoreOffer = !this.options.polite && collision;
    if (this.ignoreOffer) return;
    await this.pc.setRemoteDescription(description);
    if (description.type !== 'offer') {
      this.offeredAt = null;
      return;
    }
    await this.sendOwnMedia();
    await this.pc.setLocalDescription();
    const answer = this.pc.localDescription;
    if (answer) this.signal('answer', { description: answer.toJSON() });
  }

  // Between an offer and our answer: our tracks go on the transceivers the offer made.
  private async sendOwnMedia(): Promise<void> {
    for (const kind of KINDS) {
      const transceiver = this.transceiver(kind);
      const track = this.options.localTrack(kind);
      if (!transceiver) continue;
      transceiver.direction = wantedDirection(kind, track);
      if (transceiver.sender.track !== track) await transceiver.sender.replaceTrack(track);
    }
  }

  private transceiver(kind: MediaKind): RTCRtpTransceiver | undefined {
    return this.pc
      .getTransceivers()
      .find((t) => t.currentDirection !== 'stopped' && t.receiver.track.kind === kind);
  }

  private refreshMedia(): void {
    const audio = this.transceiver('audio');
    const video = this.transceiver('video');
    const next: RemoteMedia = {
      audio: audio ? this.streamOf(audio.receiver.track) : null,
      video: video && receives(video.currentDirection) ? this.streamOf(video.receiver.track) : null,
    };
    if (next.audio === this.media.audio && next.video === this.media.video) return;
    this.media = next;
    this.options.onMedia();
  }

  private streamOf(track: MediaStreamTrack): MediaStream {
    let stream = this.streams.get(track);
    if (!stream) {
      stream = new MediaStream([track]);
      this.streams.set(track, stream);
    }
    return stream;
  }

  private signal(kind: SignalKind, fields: Omit<SignalPayload, 'session'>): void {
    this.options.send(kind, { session: this.session, ...fields });
  }
}

import { listenerSet } from '../listeners';
import type {
  CallEvent,
  CallParticipant,
  CallRef,
  CallState,
  KitCall,
  KitUser,
  RejectReason,
  Unsubscribe,
} from '../types';
import type { GetUserMedia } from './devices';
import { LocalMedia } from './localMedia';
import type { CallMesh, CreateMesh } from './mesh';
import {
  mergeParticipants,
  readParticipants,
  readUser,
  remoteAudioPlays,
  type ListedParticipant,
} from './participants';
import type { MediaKind, SignalKind } from './peerLink';
import { ProviderError, type ProviderFrame } from './providerSocket';
import type { CreateSpeakingMonitor, SpeakingMonitor } from './speaking';

// One call of the provider as this client lives it: idle, rung, joining, joined, left. Joined, it
// runs the peer mesh and the speaking monitor; the provider's send-audio grant is obeyed here at
// once, without waiting for anyone.

export interface CallContext {
  /** The provider socket's `request`, once the socket is open. */
  request: <T>(type: string, fields: Record<string, unknown>) => Promise<T>;
  user: KitUser;
  iceServers: RTCIceServer[];
  getUserMedia: GetUserMedia;
  deviceTimeoutMs: number;
  createMesh: CreateMesh;
  createSpeakingMonitor: CreateSpeakingMonitor;
}

interface JoinResult {
  custom?: Record<string, unknown>;
  participants?: unknown;
}

const ignore = () => undefined;

const CALL_GONE = new Set(['call_ended', 'call_not_found', 'not_call_member']);

export class ProviderCall implements KitCall {
  state: CallState = 'idle';
  custom: Record<string, unknown> = {};
  ringingFrom: KitUser | null = null;
  participants: readonly CallParticipant[] = [];
  microphoneOn = false;
  cameraOn = false;
  sendAudioAllowed = true;

  private listed: ListedParticipant[] = [];
  private readonly remoteAudio = new Map<string, boolean>();
  private mesh: CallMesh | null = null;
  private speaking: SpeakingMonitor | null = null;
  private readonly media: LocalMedia;
  private joining: Promise<void> | null = null;
  private readonly switches: Record<MediaKind, Promise<unknown>> = {
    audio: Promise.resolve(),
    video: Promise.resolve(),
  };
  private readonly changed = listenerSet();
  private readonly events = listenerSet<[CallEvent]>();

  constructor(
    readonly ref: CallRef,
    private readonly context: CallContext,
  ) {
    this.media = new LocalMedia(context.getUserMedia, context.deviceTimeoutMs);
  }

  get cameraStartsOn(): boolean {
    return this.custom.ks_camera_on === true;
  }

  get localParticipant(): CallParticipant | null {
    return this.participants.find((p) => p.isLocal) ?? null;
  }

  get dominantSpeaker(): CallParticipant | null {
    return this.participants.find((p) => p.isDominantSpeaker) ?? null;
  }

  join(): Promise<void> {
    if (this.state === 'joined') return Promise.resolve();
    if (!this.joining) {
      const previous = this.state;
      this.setState('joining');
      this.joining = this.enter(previous).finally(() => (this.joining = null));
    }
    return this.joining;
  }

  async leave(): Promise<void> {
    const was = this.state;
    if (was === 'ringing') this.setState('left');
    if (was !== 'joined' && was !== 'joining') return;
    this.teardown();
    // A join still under way leaves once it is answered (see `enter`).
    if (was === 'joined') await this.request('leave_call').catch(ignore);
  }

  async reject(reason: RejectReason): Promise<void> {
    if (this.state === 'ringing') this.setState('left');
    await this.request('reject_call', { reason });
  }

  setMicrophone(on: boolean): Promise<void> {
    return this.switchDevice('audio', async () => {
      if (!on) return this.microphoneOff();
      if (!this.sendAudioAllowed) throw heldError();
      const track = await this.media.start('audio');
      if (!this.sendAudioAllowed) throw heldError();
      if (this.state === 'joined') await this.reportAudio(true);
      this.microphoneOn = true;
      this.mesh?.setLocalTrack('audio', track);
      this.refresh();
    });
  }

  setCamera(on: boolean): Promise<void> {
    return this.switchDevice('video', async () => {
      const track = on ? await this.media.start('video') : null;
      if (!on) this.media.stop('video');
      this.cameraOn = on;
      this.mesh?.setLocalTrack('video', track);
      this.refresh();
    });
  }

  setRemoteAudio(userId: string, enabled: boolean): void {
    this.remoteAudio.set(userId, enabled);
    this.refresh();
  }

  async sendEvent(name: string, data?: unknown): Promise<void> {
    await this.request('call_event', { name, data: data ?? null });
  }

  onEvent(listener: (event: CallEvent) => void): Unsubscribe {
    return this.events.add(listener);
  }

  subscribe(listener: () => void): Unsubscribe {
    return this.changed.add(listener);
  }

  /** A server frame about this call. */
  handleFrame(frame: ProviderFrame): void {
    switch (frame.type) {
      case 'call.ring':
        if (this.state === 'joining' || this.state === 'joined') return;
        this.custom = objectOr(frame.custom, this.custom);
        this.ringingFrom = readUser(frame.from);
        this.setState('ringing');
        return;
      case 'call.participants':
        return this.adoptList(readParticipants(frame.participants));
      case 'call.rejected':
        // Declined from another device of ours: this one stops ringing too.
        if (frame.userId === this.context.user.id && this.state === 'ringing')
          this.setState('left');
        return;
      case 'call.send_audio':
        return this.adoptGrant(String(frame.userId), frame.allowed === true);
      case 'call.left':
      case 'call.ended':
        if (this.state === 'ringing') this.setState('left');
        else if (this.state === 'joined' || this.state === 'joining') this.teardown();
        return;
      case 'signal':
        this.mesh?.receive(String(frame.from), frame.kind as SignalKind, frame.payload);
        return;
      case 'call.event': {
        this.events.emit({
          userId: String(frame.userId),
          name: String(frame.name),
          data: frame.data,
        });
        return;
      }
    }
  }

  /** The socket came back: the provider dropped our seat with the old socket, so take it again. */
  async rejoin(): Promise<void> {
    if (this.state !== 'joined') return;
    this.stopLive();
    try {
      const result = await this.request<JoinResult>('join_call');
      if (this.state === 'joined') this.adopt(result);
      else await this.request('leave_call').catch(ignore);
    } catch (error) {
      // Gone for good; a socket dropping again (`disconnected`) brings another resume instead.
      const gone = error instanceof ProviderError && CALL_GONE.has(error.code);
      if (gone && this.state === 'joined') this.teardown();
    }
  }

  private async enter(previous: CallState): Promise<void> {
    try {
      const result = await this.request<JoinResult>('join_call');
      if (this.state !== 'joining') {
        await this.request('leave_call').catch(ignore);
        return;
      }
      this.adopt(result);
    } catch (error) {
      const ended = error instanceof ProviderError && error.code === 'call_ended';
      if (this.state === 'joining') this.setState(ended ? 'left' : previous);
      throw error;
    }
  }

  private adopt(result: JoinResult): void {
    this.custom = objectOr(result.custom, this.custom);
    this.ringingFrom = null;
    this.state = 'joined';
    const { user } = this.context;
    this.mesh = this.context.createMesh({
      selfId: user.id,
      iceServers: this.context.iceServers,
      localTrack: (kind) => this.sendingTrack(kind),
      send: (to, kind, payload) => void this.request('signal', { to, kind, payload }).catch(ignore),
      onMedia: () => this.refresh(),
    });
    this.speaking = this.context.createSpeakingMonitor(() => this.refresh());
    this.adoptList(readParticipants(result.participants));
    // We are the later joiner for everyone already here.
    for (const p of this.listed) if (p.userId !== user.id) this.mesh.connect(p.userId);
    const mine = this.listed.find((p) => p.userId === user.id);
    if (mine && mine.audioOn !== this.microphoneOn) {
      void this.reportAudio(this.microphoneOn).catch(ignore);
    }
  }

  private adoptList(listed: ListedParticipant[]): void {
    this.listed = listed;
    const me = this.context.user.id;
    const mine = listed.find((p) => p.userId === me);
    if (mine) this.adoptGrant(me, mine.sendAudioAllowed);
    // Nobody left in a call that was ringing: the caller gave up.
    if (this.state === 'ringing' && listed.length === 0) this.setState('left');
    this.mesh?.keepOnly(new Set(listed.map((p) => p.userId).filter((id) => id !== me)));
    this.refresh();
  }

  private adoptGrant(userId: string, allowed: boolean): void {
    if (userId !== this.context.user.id) {
      // Silence them now rather than when the next participant list comes.
      this.listed = this.listed.map((p) =>
        p.userId === userId
          ? { ...p, sendAudioAllowed: allowed, audioOn: p.audioOn && allowed }
          : p,
      );
      this.refresh();
      return;
    }
    if (allowed === this.sendAudioAllowed) return;
    this.sendAudioAllowed = allowed;
    if (!allowed) {
      // Stop sending at once; the captured track stays (held) so speaking into it is still noticed.
      this.microphoneOn = false;
      this.mesh?.setLocalTrack('audio', null);
    } else if (!this.microphoneOn) {
      this.media.stop('audio');
    }
    this.refresh();
  }

  private async microphoneOff(): Promise<void> {
    this.microphoneOn = false;
    this.mesh?.setLocalTrack('audio', null);
    this.media.stop('audio');
    this.refresh();
    if (this.state === 'joined') await this.reportAudio(false).catch(ignore);
  }

  private async reportAudio(enabled: boolean): Promise<void> {
    try {
      await this.request('set_send_audio', { enabled });
    } catch (error) {
      if (error instanceof ProviderError && error.code === 'send_audio_not_allowed') {
        this.adoptGrant(this.context.user.id, false);
      }
      throw error;
    }
  }

  private sendingTrack(kind: MediaKind): MediaStreamTrack | null {
    if (kind === 'audio') return this.microphoneOn ? this.media.track('audio') : null;
    return this.cameraOn ? this.media.track('video') : null;
  }

  private switchDevice(kind: MediaKind, change: () => Promise<void>): Promise<void> {
    // One switch of a device at a time, in the order asked; a failed one does not stop the next.
    const next = this.switches[kind].then(change, change);
    this.switches[kind] = next.catch(ignore);
    return next;
  }

  private stopLive(): void {
    this.mesh?.close();
    this.mesh = null;
    this.speaking?.stop();
    this.speaking = null;
  }

  private teardown(): void {
    this.stopLive();
    this.media.stopAll();
    this.microphoneOn = false;
    this.cameraOn = false;
    this.listed = [];
    this.setState('left');
  }

  private setState(state: CallState): void {
    this.state = state;
    if (state === 'joined' || state === 'left') this.ringingFrom = null;
    this.refresh();
  }

  private refresh(): void {
    const mesh = this.mesh;
    const mediaOf = (userId: string) => mesh?.mediaOf(userId) ?? { audio: null, video: null };
    const me = this.context.user.id;
    const sources = new Map<string, MediaStreamTrack>();
    const ownAudio = this.media.track('audio');
    if (ownAudio) sources.set(me, ownAudio);
    for (const p of this.listed) {
      if (p.userId === me) continue;
      const track = mediaOf(p.userId).audio?.getAudioTracks()[0];
      if (!track) continue;
      track.enabled = remoteAudioPlays(p, this.remoteAudio.get(p.userId) ?? true);
      sources.set(p.userId, track);
    }
    this.speaking?.setSources(sources);
    this.participants = mergeParticipants(this.listed, {
      userId: me,
      microphoneOn: this.microphoneOn,
      cameraOn: this.cameraOn,
      sendAudioAllowed: this.sendAudioAllowed,
      localAudio: this.media.stream('audio'),
      localVideo: this.media.stream('video'),
      speaking: this.speaking?.speaking ?? new Set(),
      dominant: this.speaking?.dominant ?? null,
      remoteAudio: this.remoteAudio,
      mediaOf,
    });
    this.changed.emit();
  }

  private request<T = unknown>(type: string, fields: Record<string, unknown> = {}): Promise<T> {
    return this.context.request<T>(type, {
      callType: this.ref.type,
      callId: this.ref.id,
      ...fields,
    });
  }
}

function heldError(): ProviderError {
  return new ProviderError('send_audio_not_allowed', 'Sending audio is not allowed in this call.');
}

function objectOr(value: unknown, fallback: Record<string, unknown>): Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value)
    ? (value as Record<string, unknown>)
    : fallback;
}

import { listenerSet } from '../listeners';
import type {
  CallEvent,
  CallParticipant,
  CallRef,
  CallState,
  KitCall,
  KitConnectionState,
  KitUser,
  RejectReason,
  VideoClient,
  VideoClientOptions,
} from '../types';
import type { KitRecord } from './controls';

// In-memory calls: a test rings, joins, leaves and mutes users through the hub; every fake video
// client of the kit sees the same participants. No media: streams stay null.

interface Seat {
  user: KitUser;
  joinedAt: string;
  audioOn: boolean;
  speaking: boolean;
}

interface HubCall {
  custom: Record<string, unknown>;
  cameraStartsOn: boolean;
  seats: Map<string, Seat>;
  /** Users the provider does not let send audio. */
  muted: Set<string>;
  dominant: string | null;
  ended: boolean;
  rejections: { userId: string; reason: RejectReason }[];
  events: (CallEvent & { eventName: string })[];
}

const keyOf = (ref: CallRef) => `${ref.type}:${ref.id}`;

export class FakeVideoHub {
  private readonly calls = new Map<string, HubCall>();
  private readonly clients = new Set<FakeVideoClient>();
  private readonly deviceFailures = {
    microphone: null as string | null,
    camera: null as string | null,
  };

  /** Sets what a call carries before anyone joins (defaults: no custom data, camera off). */
  registerCall(
    ref: CallRef,
    setup: { custom?: Record<string, unknown>; cameraStartsOn?: boolean },
  ) {
    Object.assign(this.callOf(ref), setup);
    this.changed(ref);
  }

  /** `from` joins the call and every other connected user's video client rings. */
  ring(ref: CallRef, from: KitUser) {
    this.join(ref, from);
    for (const client of [...this.clients]) {
      if (client.user.id !== from.id) client.call(ref).ring(from);
    }
  }

  /** A user without a client here joins (or stays in) the call. */
  join(ref: CallRef, user: KitUser) {
    const call = this.callOf(ref);
    call.ended = false;
    if (!call.seats.has(user.id)) {
      call.seats.set(user.id, {
        user,
        joinedAt: new Date().toISOString(),
        audioOn: !call.muted.has(user.id),
        speaking: false,
      });
    }
    this.changed(ref);
  }

  leave(ref: CallRef, userId: string) {
    const call = this.callOf(ref);
    call.seats.delete(userId);
    if (call.dominant === userId) call.dominant = null;
    this.changed(ref);
  }

  /** Ends the call for everyone: every client's instance goes to `left`. */
  end(ref: CallRef) {
    const call = this.callOf(ref);
    call.ended = true;
    call.seats.clear();
    call.dominant = null;
    for (const client of this.clients) client.known(ref)?.ended();
    this.changed(ref);
  }

  /** The service's grant: while false the user's microphone is held off. */
  setSendAudio(ref: CallRef, userId: string, allowed: boolean) {
    const call = this.callOf(ref);
    if (allowed) call.muted.delete(userId);
    else call.muted.add(userId);
    const seat = call.seats.get(userId);
    if (seat && !allowed) seat.audioOn = false;
    for (const client of this.clients) {
      if (client.user.id === userId) client.known(ref)?.grantChanged(allowed);
    }
    this.changed(ref);
  }

  /** Marks a participant speaking (and the dominant speaker while so). */
  setSpeaking(ref: CallRef, userId: string, speaking: boolean) {
    const call = this.callOf(ref);
    const seat = call.seats.get(userId);
    if (seat) seat.speaking = speaking;
    if (speaking) call.dominant = userId;
    else if (call.dominant === userId) call.dominant = null;
    this.changed(ref);
  }

  /** A custom event from a participant, delivered to every other joined client. */
  sendEvent(ref: CallRef, from: KitUser, name: string, data: unknown = null) {
    const event = { userId: from.id, name, data };
    this.callOf(ref).events.push({ ...event, eventName: name });
    for (const client of this.clients) {
      const call = client.known(ref);
      if (client.user.id !== from.id && call?.state === 'joined') call.deliver(event);
    }
  }

  /** The next `setMicrophone(true)` / `setCamera(true)` calls fail with this message (null: work). */
  failDevice(device: 'microphone' | 'camera', message: string | null) {
    this.deviceFailures[device] = message;
  }

  participants(ref: CallRef): KitUser[] {
    return [...this.callOf(ref).seats.values()].map((seat) => seat.user);
  }

  rejections(ref: CallRef): readonly { userId: string; reason: RejectReason }[] {
    return this.callOf(ref).rejections;
  }

  /** Custom events sent in the call, by whom. */
  events(ref: CallRef): readonly { userId: string; name: string; data: unknown }[] {
    return this.callOf(ref).events.map(({ userId, eventName, data }) => ({
      userId,
      name: eventName,
      data,
    }));
  }

  /** @internal */
  attach(client: FakeVideoClient) {
    this.clients.add(client);
  }

  /** @internal */
  detach(client: FakeVideoClient) {
    this.clients.delete(client);
  }

  /** @internal */
  callOf(ref: CallRef): HubCall {
    let call = this.calls.get(keyOf(ref));
    if (!call) {
      call = {
        custom: {},
        cameraStartsOn: false,
        seats: new Map(),
        muted: new Set(),
        dominant: null,
        ended: false,
        rejections: [],
        events: [],
      };
      this.calls.set(keyOf(ref), call);
    }
    return call;
  }

  /** @internal */
  deviceFailure(device: 'microphone' | 'camera') {
    return this.deviceFailures[device];
  }

  /** @internal */
  changed(ref: CallRef) {
    for (const client of [...this.clients]) client.known(ref)?.refresh();
  }
}

export class FakeVideoClient implements VideoClient {
  state: KitConnectionState = 'connecting';
  calls: readonly FakeCall[] = [];
  readonly user: KitUser;
  private readonly instances = new Map<string, FakeCall>();
  private readonly changed = listenerSet();

  constructor(
    readonly options: VideoClientOptions,
    private readonly hub: FakeVideoHub,
    private readonly record: (entry: KitRecord) => void,
  ) {
    this.user = options.user;
    hub.attach(this);
    void options.tokenProvider().then(
      () => this.state === 'connecting' && this.setState('connected'),
      () => this.state === 'connecting' && this.setState('disconnected'),
    );
  }

  call(ref: CallRef): FakeCall {
    let call = this.instances.get(keyOf(ref));
    if (!call) {
      call = new FakeCall({ ...ref }, this, this.hub);
      this.instances.set(keyOf(ref), call);
    }
    return call;
  }

  async disconnect(): Promise<void> {
    this.record({ kind: 'video.disconnect', userId: this.user.id });
    for (const call of this.instances.values()) {
      if (call.state === 'joined' || call.state === 'joining') await call.leave();
    }
    this.hub.detach(this);
    this.setState('disconnected');
  }

  subscribe(listener: () => void) {
    return this.changed.add(listener);
  }

  /** @internal */
  known(ref: CallRef): FakeCall | undefined {
    return this.instances.get(keyOf(ref));
  }

  /** @internal A call's state changed: `calls` holds the ringing, joining and joined ones. */
  callsChanged() {
    const live = [...this.instances.values()].filter((call) =>
      ['ringing', 'joining', 'joined'].includes(call.state),
    );
    const same = live.length === this.calls.length && live.every((c, i) => c === this.calls[i]);
    if (same) return;
    this.calls = live;
    this.changed.emit();
  }

  /** @internal */
  busy(except: FakeCall) {
    return [...this.instances.values()].some((c) => c !== except && c.state === 'joined');
  }

  private setState(state: KitConnectionState) {
    this.state = state;
    this.changed.emit();
  }
}

export class FakeCall implements KitCall {
  state: CallState = 'idle';
  ringingFrom: KitUser | null = null;
  participants: readonly CallParticipant[] = [];
  localParticipant: CallParticipant | null = null;
  dominantSpeaker: CallParticipant | null = null;
  microphoneOn = false;
  cameraOn = false;
  sendAudioAllowed = true;
  private readonly remoteAudioOff = new Set<string>();
  private readonly changed = listenerSet();
  private readonly eventListeners = listenerSet<[CallEvent]>();

  constructor(
    readonly ref: CallRef,
    private readonly client: FakeVideoClient,
    private readonly hub: FakeVideoHub,
  ) {
    this.refresh();
  }

  get custom() {
    return this.hub.callOf(this.ref).custom;
  }

  get cameraStartsOn() {
    return this.hub.callOf(this.ref).cameraStartsOn;
  }

  async join(): Promise<void> {
    if (this.hub.callOf(this.ref).ended) throw new Error('call_ended');
    this.ringingFrom = null;
    this.setState('joining');
    await Promise.resolve();
    if (this.state !== 'joining') return;
    this.setState('joined');
    this.hub.join(this.ref, this.client.user);
  }

  async leave(): Promise<void> {
    this.microphoneOn = false;
    this.cameraOn = false;
    this.setState('left');
    this.hub.leave(this.ref, this.client.user.id);
  }

  async reject(reason: RejectReason): Promise<void> {
    this.hub.callOf(this.ref).rejections.push({ userId: this.client.user.id, reason });
    this.ringingFrom = null;
    this.setState('left');
  }

  async setMicrophone(on: boolean): Promise<void> {
    if (on && !this.sendAudioAllowed) throw new Error('send_audio_not_allowed');
    const failure = on ? this.hub.deviceFailure('microphone') : null;
    if (failure !== null) throw new Error(failure);
    this.microphoneOn = on;
    const seat = this.hub.callOf(this.ref).seats.get(this.client.user.id);
    if (seat) seat.audioOn = on;
    this.hub.changed(this.ref);
  }

  async setCamera(on: boolean): Promise<void> {
    const failure = on ? this.hub.deviceFailure('camera') : null;
    if (failure !== null) throw new Error(failure);
    this.cameraOn = on;
    this.hub.changed(this.ref);
  }

  setRemoteAudio(userId: string, enabled: boolean) {
    if (enabled) this.remoteAudioOff.delete(userId);
    else this.remoteAudioOff.add(userId);
    this.refresh();
  }

  async sendEvent(name: string, data: unknown = null): Promise<void> {
    if (this.state !== 'joined') throw new Error('not_in_call');
    this.hub.sendEvent(this.ref, this.client.user, name, data);
  }

  onEvent(listener: (event: CallEvent) => void) {
    return this.eventListeners.add(listener);
  }

  subscribe(listener: () => void) {
    return this.changed.add(listener);
  }

  /** @internal */
  ring(from: KitUser) {
    if (this.state === 'joining' || this.state === 'joined') return;
    if (this.client.options.rejectCallWhenBusy && this.client.busy(this)) {
      void this.reject('busy');
      return;
    }
    this.ringingFrom = from;
    this.setState('ringing');
  }

  /** @internal */
  ended() {
    this.ringingFrom = null;
    this.microphoneOn = false;
    this.cameraOn = false;
    this.state = 'left';
  }

  /** @internal */
  grantChanged(allowed: boolean) {
    this.sendAudioAllowed = allowed;
    if (!allowed) this.microphoneOn = false;
  }

  /** @internal */
  deliver(event: CallEvent) {
    this.eventListeners.emit(event);
  }

  /** @internal Rebuilds the participant list from the hub and tells listeners. */
  refresh() {
    const call = this.hub.callOf(this.ref);
    const here = this.state === 'joined';
    this.participants = here
      ? [...call.seats.values()].map((seat) => this.participantOf(seat, call))
      : [];
    this.localParticipant = this.participants.find((p) => p.isLocal) ?? null;
    this.dominantSpeaker = this.participants.find((p) => p.isDominantSpeaker) ?? null;
    this.changed.emit();
    this.client.callsChanged();
  }

  private participantOf(seat: Seat, call: HubCall): CallParticipant {
    const isLocal = seat.user.id === this.client.user.id;
    return {
      userId: seat.user.id,
      name: seat.user.name,
      image: seat.user.image,
      isLocal,
      speaking: seat.speaking,
      isDominantSpeaker: call.dominant === seat.user.id,
      sendAudioAllowed: !call.muted.has(seat.user.id),
      audioOn: isLocal ? this.microphoneOn : seat.audioOn,
      videoOn: isLocal ? this.cameraOn : false,
      audioStream: null,
      videoStream: null,
      remoteAudioEnabled: !this.remoteAudioOff.has(seat.user.id),
      joinedAt: seat.joinedAt,
    };
  }

  private setState(state: CallState) {
    this.state = state;
    this.refresh();
  }
}

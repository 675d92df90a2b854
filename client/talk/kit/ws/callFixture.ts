import { vi } from 'vitest';
import type { KitConnectionState, KitUser, Unsubscribe, VideoClientOptions } from '../types';
import type { CallMesh, MeshOptions } from './mesh';
import type { MediaKind, RemoteMedia } from './peerLink';
import type { ProviderFrame, ProviderSocket } from './providerSocket';
import type { SpeakingMonitor } from './speaking';
import { createVideoClient } from './videoClient';

// An in-memory provider socket, mesh, devices and speaking monitor for the video client's tests.

export const ME: KitUser = { id: 'me', name: 'Me', image: null };
export const REF = { type: 'default', id: 'c1' };

type Answer = (fields: Record<string, unknown>) => unknown;

export class FakeSocket implements ProviderSocket {
  state: KitConnectionState = 'connected';
  readonly user = ME;
  readonly sent: ({ type: string } & Record<string, unknown>)[] = [];
  readonly answers: Record<string, Answer> = {};
  closed = false;
  private readonly frameListeners = new Map<string, Set<(frame: ProviderFrame) => void>>();
  private readonly resumedListeners = new Set<() => void>();

  request<T>(type: string, fields: Record<string, unknown> = {}): Promise<T> {
    this.sent.push({ type, ...fields });
    const answer = this.answers[type];
    return Promise.resolve().then(() => (answer ? answer(fields) : {}) as T);
  }

  on(frameType: string, listener: (frame: ProviderFrame) => void): Unsubscribe {
    const set = this.frameListeners.get(frameType) ?? new Set();
    set.add(listener);
    this.frameListeners.set(frameType, set);
    return () => set.delete(listener);
  }

  onResumed(listener: () => void): Unsubscribe {
    this.resumedListeners.add(listener);
    return () => this.resumedListeners.delete(listener);
  }

  onState(): Unsubscribe {
    return () => undefined;
  }

  async close(): Promise<void> {
    this.closed = true;
  }

  emit(frame: ProviderFrame): void {
    for (const listener of this.frameListeners.get(frame.type) ?? []) listener(frame);
  }

  resume(): void {
    for (const listener of this.resumedListeners) listener();
  }

  sentOf(type: string) {
    return this.sent.filter((frame) => frame.type === type);
  }
}

export class FakeTrack {
  enabled = true;
  readyState: MediaStreamTrackState = 'live';
  constructor(readonly kind: MediaKind) {}
  stop() {
    this.readyState = 'ended';
  }
}

export function fakeStream(track: FakeTrack): MediaStream {
  return {
    getTracks: () => [track],
    getAudioTracks: () => (track.kind === 'audio' ? [track] : []),
  } as unknown as MediaStream;
}

export class FakeMesh implements CallMesh {
  readonly connected: string[] = [];
  readonly received: { from: string; kind: string; payload: unknown }[] = [];
  readonly localTracks: Record<MediaKind, MediaStreamTrack | null> = { audio: null, video: null };
  kept: string[] | null = null;
  closed = false;
  readonly media = new Map<string, RemoteMedia>();
  constructor(readonly options: MeshOptions) {}
  connect(userId: string) {
    this.connected.push(userId);
  }
  receive(from: string, kind: string, payload: unknown) {
    this.received.push({ from, kind, payload });
  }
  mediaOf(userId: string): RemoteMedia {
    return this.media.get(userId) ?? { audio: null, video: null };
  }
  setLocalTrack(kind: MediaKind, track: MediaStreamTrack | null) {
    this.localTracks[kind] = track;
  }
  keepOnly(userIds: ReadonlySet<string>) {
    this.kept = [...userIds];
  }
  close() {
    this.closed = true;
  }
}

export class FakeMonitor implements SpeakingMonitor {
  speaking = new Set<string>();
  dominant: string | null = null;
  sources: ReadonlyMap<string, MediaStreamTrack> = new Map();
  stopped = false;
  constructor(private readonly onChange: () => void) {}
  setSources(tracks: ReadonlyMap<string, MediaStreamTrack>) {
    this.sources = tracks;
  }
  stop() {
    this.stopped = true;
  }
  /** As if the analysis heard these people, the first one dominant. */
  hear(...userIds: string[]) {
    this.speaking = new Set(userIds);
    this.dominant = userIds[0] ?? this.dominant;
    this.onChange();
  }
}

export function participant(userId: string, fields: Record<string, unknown> = {}) {
  return {
    userId,
    name: userId.toUpperCase(),
    image: null,
    joinedAt: '2026-01-01T00:00:00.000Z',
    sendAudioAllowed: true,
    audioOn: true,
    ...fields,
  };
}

/** A video client over fakes, its socket open; getUserMedia gives a fresh track per call. */
export async function videoFixture(options: Partial<VideoClientOptions> = {}) {
  const socket = new FakeSocket();
  const meshes: FakeMesh[] = [];
  const tracks: FakeTrack[] = [];
  const monitors: FakeMonitor[] = [];
  const getUserMedia = vi.fn(async (constraints: MediaStreamConstraints) => {
    const track = new FakeTrack(constraints.audio ? 'audio' : 'video');
    tracks.push(track);
    return fakeStream(track);
  });
  const client = createVideoClient(
    {
      apiKey: 'ks-emulator',
      user: ME,
      userType: 'authenticated',
      tokenProvider: async () => 'token',
      rejectCallWhenBusy: true,
      ...options,
    },
    { url: 'ws://127.0.0.1/provider', iceServers: [] },
    {
      openSocket: async () => socket,
      getUserMedia,
      deviceTimeoutMs: 1000,
      createMesh: (meshOptions) => {
        const mesh = new FakeMesh(meshOptions);
        meshes.push(mesh);
        return mesh;
      },
      createSpeakingMonitor: (onChange) => {
        const monitor = new FakeMonitor(onChange);
        monitors.push(monitor);
        return monitor;
      },
    },
  );
  await Promise.resolve();
  const lastMesh = () => meshes[meshes.length - 1]!;
  /** Answers `join_call` with these participants (and the camera flag). */
  const answerJoin = (participants: unknown[], custom: Record<string, unknown> = {}) => {
    socket.answers.join_call = () => ({ call: REF, custom, participants });
  };
  const ring = (ref = REF, custom: Record<string, unknown> = {}) =>
    socket.emit({
      type: 'call.ring',
      call: ref,
      custom,
      from: { id: 'bob', name: 'Bob', image: null },
    });
  return { socket, client, meshes, lastMesh, tracks, monitors, getUserMedia, answerJoin, ring };
}

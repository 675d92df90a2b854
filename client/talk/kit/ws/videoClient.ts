import { listenerSet } from '../listeners';
import type {
  CallRef,
  KitCall,
  KitConnectionState,
  KitEndpoint,
  KitUser,
  VideoClient,
  VideoClientOptions,
} from '../types';
import { ProviderCall, type CallContext } from './call';
import { browserGetUserMedia, DEVICE_TIMEOUT_MS, type GetUserMedia } from './devices';
import { createMesh, type CreateMesh } from './mesh';
import { openProviderSocket } from './openProviderSocket';
import type { ProviderFrame, ProviderSocket, ProviderSocketOptions } from './providerSocket';
import { createSpeakingMonitor, type CreateSpeakingMonitor } from './speaking';

// The video client: its own provider socket, one call object per call, ringing for the whole
// client, and taking the joined call back after the socket returns.

export interface VideoClientDeps {
  openSocket?: (options: ProviderSocketOptions) => Promise<ProviderSocket>;
  getUserMedia?: GetUserMedia;
  deviceTimeoutMs?: number;
  createMesh?: CreateMesh;
  createSpeakingMonitor?: CreateSpeakingMonitor;
}

const CALL_FRAMES = [
  'call.ring',
  'call.participants',
  'call.rejected',
  'call.send_audio',
  'call.left',
  'call.ended',
  'signal',
  'call.event',
];

const LISTED_STATES = new Set(['ringing', 'joining', 'joined']);

const keyOf = (ref: CallRef) => JSON.stringify([ref.type, ref.id]);

function refOf(frame: ProviderFrame): CallRef | null {
  const call = frame.call as Partial<CallRef> | undefined;
  return typeof call?.type === 'string' && typeof call.id === 'string'
    ? { type: call.type, id: call.id }
    : null;
}

export function createVideoClient(
  options: VideoClientOptions,
  endpoint: KitEndpoint,
  deps: VideoClientDeps = {},
): VideoClient {
  let socket: ProviderSocket | null = null;
  let openFailed = false;
  const opening = (deps.openSocket ?? openProviderSocket)({
    url: endpoint.url,
    apiKey: options.apiKey,
    user: options.user,
    tokenProvider: options.tokenProvider,
  });
  const request = <T>(type: string, fields: Record<string, unknown>) =>
    opening.then((open) => open.request<T>(type, fields));
  const context: CallContext = {
    request,
    user: options.user,
    iceServers: endpoint.iceServers,
    getUserMedia: deps.getUserMedia ?? browserGetUserMedia,
    deviceTimeoutMs: deps.deviceTimeoutMs ?? DEVICE_TIMEOUT_MS,
    createMesh: deps.createMesh ?? createMesh,
    createSpeakingMonitor: deps.createSpeakingMonitor ?? createSpeakingMonitor,
  };
  const calls = new Map<string, ProviderCall>();
  const changed = listenerSet();
  let listed: readonly KitCall[] = [];
  let closed = false;

  function relist(): void {
    const next = [...calls.values()].filter((call) => LISTED_STATES.has(call.state));
    if (next.length === listed.length && next.every((call, i) => call === listed[i])) return;
    listed = next;
    changed.emit();
  }

  function callOf(ref: CallRef): ProviderCall {
    const key = keyOf(ref);
    let call = calls.get(key);
    if (!call) {
      call = new ProviderCall({ type: ref.type, id: ref.id }, context);
      call.subscribe(relist);
      calls.set(key, call);
    }
    return call;
  }

  const busyWith = (ref: CallRef) =>
    [...calls.values()].some((call) => call.state === 'joined' && keyOf(call.ref) !== keyOf(ref));

  function route(frame: ProviderFrame): void {
    const ref = refOf(frame);
    if (!ref) return;
    if (frame.type === 'call.ring' && options.rejectCallWhenBusy && busyWith(ref)) {
      const fields = { callType: ref.type, callId: ref.id, reason: 'busy' };
      void request('reject_call', fields).catch(() => undefined);
      return;
    }
    // A call we never heard of only matters once it rings.
    if (frame.type === 'call.ring' || calls.has(keyOf(ref))) callOf(ref).handleFrame(frame);
  }

  function attach(open: ProviderSocket): void {
    socket = open;
    for (const type of CALL_FRAMES) open.on(type, route);
    open.onState(() => changed.emit());
    open.onResumed(() => {
      for (const call of calls.values()) void call.rejoin();
    });
    changed.emit();
  }

  opening.then(attach, () => {
    openFailed = true;
    changed.emit();
  });

  return {
    get user(): KitUser {
      return options.user;
    },
    get state(): KitConnectionState {
      if (closed || openFailed) return 'disconnected';
      return socket ? socket.state : 'connecting';
    },
    get calls() {
      return listed;
    },
    call: callOf,
    async disconnect() {
      if (closed) return;
      closed = true;
      await Promise.all([...calls.values()].map((call) => call.leave()));
      await opening.then((open) => open.close()).catch(() => undefined);
      changed.emit();
    },
    subscribe: (listener) => changed.add(listener),
  };
}

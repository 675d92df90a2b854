import { listenerSet } from '../listeners';
import type { KitConnectionState, Unsubscribe } from '../types';
import { backoffDelay, type Backoff } from './backoff';
import {
  ProviderError,
  type ProviderFrame,
  type ProviderSocket,
  type ProviderSocketOptions,
} from './providerSocket';

// The provider closes a socket with this code once its token has run out; we come straight back
// with a fresh one.
const CLOSE_TOKEN_EXPIRED = 4002;

export interface SocketTiming {
  /** How long a request made while the socket is away waits for it to come back. */
  requestWaitMs: number;
  backoff: Backoff;
}

const TIMING: SocketTiming = { requestWaitMs: 10_000, backoff: { firstMs: 250, maxMs: 8_000 } };

/**
 * Connects and resolves once the provider has taken the token; rejects with a ProviderError
 * (`token_refused`, `unreachable`, `disconnected`) or with the token provider's own failure.
 */
export async function openProviderSocket(
  options: ProviderSocketOptions,
  timing: SocketTiming = TIMING,
): Promise<ProviderSocket> {
  const socket = new ResumingSocket(options, timing);
  await socket.start();
  return socket;
}

interface Request {
  type: string;
  fields: Record<string, unknown>;
  resolve(result: unknown): void;
  reject(error: ProviderError): void;
}

const disconnected = (why: string) => new ProviderError('disconnected', why);

class ResumingSocket implements ProviderSocket {
  state: KitConnectionState = 'connecting';
  /** The connected socket; a socket still dialling is not it. */
  private ws: WebSocket | null = null;
  private dialling: WebSocket | null = null;
  private closedByUs = false;
  private attempt = 0;
  private retryTimer: ReturnType<typeof setTimeout> | undefined;
  private nextReqId = 1;
  private readonly inFlight = new Map<number, Request>();
  private readonly waiting = new Map<Request, ReturnType<typeof setTimeout>>();
  private readonly frameListeners = new Map<
    string,
    ReturnType<typeof listenerSet<[ProviderFrame]>>
  >();
  private readonly resumedListeners = listenerSet();
  private readonly stateListeners = listenerSet<[KitConnectionState]>();

  constructor(
    private readonly options: ProviderSocketOptions,
    private readonly timing: SocketTiming,
  ) {}

  get user() {
    return this.options.user;
  }

  async start() {
    try {
      this.connected(await this.dial());
    } catch (error) {
      this.closedByUs = true;
      this.setState('disconnected');
      throw error;
    }
  }

  request<T = unknown>(type: string, fields: Record<string, unknown> = {}): Promise<T> {
    if (this.state === 'disconnected') {
      return Promise.reject(disconnected('The provider connection is closed.'));
    }
    return new Promise<T>((resolve, reject) => {
      const request: Request = { type, fields, resolve: resolve as (r: unknown) => void, reject };
      if (this.state === 'connected') return this.send(request);
      const timer = setTimeout(() => {
        this.waiting.delete(request);
        reject(disconnected('The provider did not come back in time.'));
      }, this.timing.requestWaitMs);
      this.waiting.set(request, timer);
    });
  }

  on(frameType: string, listener: (frame: ProviderFrame) => void): Unsubscribe {
    let listeners = this.frameListeners.get(frameType);
    if (!listeners) {
      listeners = listenerSet<[ProviderFrame]>();
      this.frameListeners.set(frameType, listeners);
    }
    return listeners.add(listener);
  }

  onResumed(listener: () => void): Unsubscribe {
    return this.resumedListeners.add(listener);
  }

  onState(listener: (state: KitConnectionState) => void): Unsubscribe {
    return this.stateListeners.add(listener);
  }

  async close(): Promise<void> {
    if (this.closedByUs && this.state === 'disconnected') return;
    this.closedByUs = true;
    clearTimeout(this.retryTimer);
    for (const ws of [this.ws, this.dialling]) ws?.close(1000, 'closed by the client');
    this.ws = null;
    this.failInFlight();
    for (const [request, timer] of this.waiting) {
      clearTimeout(timer);
      request.reject(disconnected('The provider connection is closed.'));
    }
    this.waiting.clear();
    this.setState('disconnected');
  }

  /** One connection: a fresh token, the socket, `connect`; settles on `connected` or a refusal. */
  private async dial(): Promise<WebSocket> {
    const token = await this.options.tokenProvider();
    if (this.closedByUs) throw disconnected('Closed while connecting.');
    const { url, apiKey, user, WebSocketImpl = WebSocket } = this.options;
    const ws = new WebSocketImpl(url);
    this.dialling = ws;
    return new Promise((resolve, reject) => {
      let answered = false;
      ws.onerror = () => {}; // a close always follows
      ws.onopen = () => {
        ws.send(JSON.stringify({ type: 'connect', reqId: this.nextReqId++, apiKey, token, user }));
      };
      ws.onmessage = (event: MessageEvent) => {
        const frame = parseFrame(event.data);
        if (!frame) return;
        if (answered) return this.dispatch(frame);
        answered = true;
        if (frame.type === 'connected') resolve(ws);
        else reject(new ProviderError(String(frame.code ?? 'unexpected'), refusal(frame)));
      };
      ws.onclose = (event: CloseEvent) => {
        if (!answered) {
          answered = true;
          reject(
            this.closedByUs
              ? disconnected('Closed while connecting.')
              : new ProviderError('unreachable', 'The provider could not be reached.'),
          );
        } else if (this.ws === ws) this.dropped(event.code);
      };
    });
  }

  private connected(ws: WebSocket) {
    this.ws = ws;
    this.dialling = null;
    this.attempt = 0;
    this.setState('connected');
    for (const [request, timer] of this.waiting) {
      clearTimeout(timer);
      this.send(request);
    }
    this.waiting.clear();
  }

  private dropped(closeCode: number) {
    this.ws = null;
    this.failInFlight();
    this.setState('reconnecting');
    // Coming back at once is only right when the token ran out; anything else backs off.
    this.reconnectAfter(closeCode === CLOSE_TOKEN_EXPIRED ? 0 : this.nextDelay());
  }

  private reconnectAfter(delayMs: number) {
    this.retryTimer = setTimeout(async () => {
      try {
        const ws = await this.dial();
        if (this.closedByUs) return ws.close(1000, 'closed by the client');
        this.connected(ws);
        this.resumedListeners.emit();
      } catch {
        if (!this.closedByUs) this.reconnectAfter(this.nextDelay());
      }
    }, delayMs);
  }

  private nextDelay() {
    return backoffDelay(this.attempt++, this.timing.backoff);
  }

  private send(request: Request) {
    const reqId = this.nextReqId++;
    this.inFlight.set(reqId, request);
    this.ws!.send(JSON.stringify({ ...request.fields, type: request.type, reqId }));
  }

  private dispatch(frame: ProviderFrame) {
    const request = typeof frame.reqId === 'number' ? this.inFlight.get(frame.reqId) : undefined;
    if (request && (frame.type === 'ok' || frame.type === 'error')) {
      this.inFlight.delete(frame.reqId as number);
      if (frame.type === 'ok') request.resolve(frame.result);
      else request.reject(new ProviderError(String(frame.code), String(frame.message ?? '')));
      return;
    }
    this.frameListeners.get(frame.type)?.emit(frame);
  }

  // Whether a request in flight when the socket went was carried out cannot be known, so it fails
  // rather than risk sending it twice.
  private failInFlight() {
    for (const request of this.inFlight.values()) {
      request.reject(disconnected('The provider connection dropped before it answered.'));
    }
    this.inFlight.clear();
  }

  private setState(state: KitConnectionState) {
    if (this.state === state) return;
    this.state = state;
    this.stateListeners.emit(state);
  }
}

function parseFrame(data: unknown): ProviderFrame | null {
  try {
    const frame = JSON.parse(String(data)) as unknown;
    const ok = typeof frame === 'object' && frame !== null && 'type' in frame;
    return ok && typeof frame.type === 'string' ? (frame as ProviderFrame) : null;
  } catch {
    return null;
  }
}

function refusal(frame: ProviderFrame) {
  const reason = frame.reason ?? frame.message ?? frame.type;
  return `The provider refused the connection (${String(reason)}).`;
}

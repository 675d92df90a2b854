// When the socket tries again: backoff after drops and refusals, at once after an expired token,
// back to the shortest wait after a success. A tiny stand-in socket plays the provider.
import { openProviderSocket } from './openProviderSocket';

class StandInSocket {
  static made: StandInSocket[] = [];
  onopen: (() => void) | null = null;
  onmessage: ((event: { data: string }) => void) | null = null;
  onclose: ((event: { code: number }) => void) | null = null;
  onerror: (() => void) | null = null;
  readonly sent: Record<string, unknown>[] = [];

  constructor(readonly url: string) {
    StandInSocket.made.push(this);
  }

  send(data: string) {
    this.sent.push(JSON.parse(data) as Record<string, unknown>);
  }

  close() {}

  /** The provider takes (or refuses) the `connect` frame. */
  answerConnect(accept: boolean) {
    this.onopen?.();
    const reqId = this.sent[0]!.reqId;
    const frame = accept
      ? { type: 'connected', reqId }
      : { type: 'error', reqId, code: 'token_refused', reason: 'expired' };
    this.onmessage?.({ data: JSON.stringify(frame) });
    if (!accept) this.onclose?.({ code: 4001 });
  }

  drop(code: number) {
    this.onclose?.({ code });
  }
}

const latest = () => StandInSocket.made.at(-1)!;

/** The newest socket's `connect` is answered, and what follows from it has run. */
async function answer(accept: boolean) {
  latest().answerConnect(accept);
  await vi.advanceTimersByTimeAsync(0);
}

async function connectedSocket() {
  StandInSocket.made = [];
  let tokens = 0;
  const opening = openProviderSocket({
    url: 'ws://provider',
    apiKey: 'key',
    user: { id: 'ada', name: 'Ada', image: null },
    tokenProvider: async () => `token-${++tokens}`,
    WebSocketImpl: StandInSocket as unknown as typeof WebSocket,
  });
  await vi.advanceTimersByTimeAsync(0);
  await answer(true);
  const socket = await opening;
  const resumed = vi.fn();
  socket.onResumed(resumed);
  return { socket, resumed, sockets: () => StandInSocket.made.length };
}

/** Waits until just before `ms`, checks nothing was dialled, then until `ms`. */
async function dialsAfter(ms: number, sockets: () => number) {
  const before = sockets();
  if (ms > 0) {
    await vi.advanceTimersByTimeAsync(ms - 1);
    expect(sockets(), `nothing before ${ms} ms`).toBe(before);
  }
  await vi.advanceTimersByTimeAsync(1);
  expect(sockets(), `a new socket at ${ms} ms`).toBe(before + 1);
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(Math, 'random').mockReturnValue(1); // the longest wait of each step
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('reconnecting', () => {
  it('backs off, doubling up to 8 s, through refused tokens, then starts over after a success', async () => {
    const { socket, resumed, sockets } = await connectedSocket();
    latest().drop(1006);
    expect(socket.state).toBe('reconnecting');
    for (const wait of [250, 500, 1000, 2000, 4000, 8000, 8000]) {
      await dialsAfter(wait, sockets);
      await answer(false);
    }
    await dialsAfter(8000, sockets);
    await answer(true);
    expect([socket.state, resumed.mock.calls.length]).toEqual(['connected', 1]);
    expect(latest().sent[0]).toMatchObject({ type: 'connect', token: 'token-9', apiKey: 'key' });

    latest().drop(1006);
    await dialsAfter(250, sockets);
  });

  it('comes back at once with a fresh token when the token expired', async () => {
    const { socket, resumed, sockets } = await connectedSocket();
    latest().drop(4002);
    await dialsAfter(0, sockets);
    await answer(true);
    expect(latest().sent[0]).toMatchObject({ token: 'token-2' });
    expect([socket.state, resumed.mock.calls.length]).toEqual(['connected', 1]);
  });

  it('fails what was in flight when the socket dropped and sends what came after once back', async () => {
    const { socket } = await connectedSocket();
    const inFlight = socket.request('ping');
    latest().drop(1006);
    await expect(inFlight).rejects.toMatchObject({ code: 'disconnected' });

    const later = socket.request('watch', { channelId: 'c' });
    await vi.advanceTimersByTimeAsync(250);
    await answer(true);
    const sent = latest().sent[1]!;
    expect(sent).toMatchObject({ type: 'watch', channelId: 'c' });
    latest().onmessage?.({ data: JSON.stringify({ type: 'ok', reqId: sent.reqId, result: 1 }) });
    await expect(later).resolves.toBe(1);
  });

  it('stops trying once closed', async () => {
    const { socket, sockets } = await connectedSocket();
    latest().drop(1006);
    await socket.close();
    await vi.advanceTimersByTimeAsync(60_000);
    expect([sockets(), socket.state]).toEqual([1, 'disconnected']);
  });
});

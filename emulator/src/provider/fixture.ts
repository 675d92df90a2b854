// The provider tests' emulator on a real port and a small socket client: requests answered by
// reqId, pushed frames awaited by type.
import { afterEach, beforeEach } from 'vitest';
import WebSocket from 'ws';
import { buildEmulator, type Emulator } from '../server.ts';
import { PROVIDER_PATH, TALK_API_KEY, issueTalkToken } from './index.ts';

type Frame = Record<string, any>;

export class TestSocket {
  readonly frames: Frame[] = [];
  private waiters: { match: (f: Frame) => boolean; resolve: (f: Frame) => void }[] = [];
  private nextReq = 1;
  readonly closed: Promise<number>;

  constructor(readonly ws: WebSocket) {
    ws.on('message', (data) => {
      const frame = JSON.parse(data.toString()) as Frame;
      const waiter = this.waiters.find((w) => w.match(frame));
      if (waiter) {
        this.waiters.splice(this.waiters.indexOf(waiter), 1);
        waiter.resolve(frame);
      } else {
        this.frames.push(frame);
      }
    });
    this.closed = new Promise((resolve) => ws.on('close', (code) => resolve(code)));
  }

  // The first frame (already here or still to come) that matches.
  next(type: string, match: (f: Frame) => boolean = () => true): Promise<Frame> {
    const test = (f: Frame) => f.type === type && match(f);
    const index = this.frames.findIndex(test);
    if (index >= 0) return Promise.resolve(this.frames.splice(index, 1)[0]!);
    return new Promise((resolve) => this.waiters.push({ match: test, resolve }));
  }

  // Sends a frame and answers the server's `ok` or `error` to it.
  async ask(type: string, fields: Frame = {}): Promise<Frame> {
    const reqId = this.nextReq++;
    const answer = new Promise<Frame>((resolve) =>
      this.waiters.push({ match: (f) => f.reqId === reqId, resolve }),
    );
    this.ws.send(JSON.stringify({ type, reqId, ...fields }));
    return answer;
  }

  // Resolves once every frame sent so far has been handled (the server answers in order).
  async settle(): Promise<void> {
    await this.ask('ping');
  }

  close(): void {
    this.ws.close();
  }
}

export function useProvider(dataDir?: () => string) {
  const fixture = { emulator: undefined as unknown as Emulator, url: '' };
  const sockets: TestSocket[] = [];

  async function start(dir = dataDir?.()) {
    fixture.emulator = buildEmulator({ dataDir: dir });
    await fixture.emulator.app.listen({ host: '127.0.0.1', port: 0 });
    const address = fixture.emulator.app.server.address();
    const port = typeof address === 'object' && address ? address.port : 0;
    fixture.url = `ws://127.0.0.1:${port}${PROVIDER_PATH}`;
  }

  const stop = () => fixture.emulator.app.close();
  beforeEach(() => start());
  afterEach(async () => {
    for (const socket of sockets.splice(0)) socket.close();
    await stop();
  });

  async function open(headers: Record<string, string> = {}): Promise<TestSocket> {
    const ws = new WebSocket(fixture.url, { headers });
    const socket = new TestSocket(ws);
    sockets.push(socket);
    await new Promise<void>((resolve, reject) => {
      ws.once('open', () => resolve());
      ws.once('error', reject);
    });
    return socket;
  }

  const tokenFor = (userId: string) =>
    issueTalkToken(fixture.emulator.ctx, { userId, apiKey: TALK_API_KEY }).token;

  // A socket connected as `userId`, with a fresh token unless one is given.
  async function connect(userId: string, token = tokenFor(userId)): Promise<TestSocket> {
    const socket = await open();
    const answer = await socket.ask('connect', {
      apiKey: TALK_API_KEY,
      token,
      user: { id: userId, name: userId.toUpperCase(), image: null },
    });
    if (answer.type !== 'connected') throw new Error(`not connected: ${JSON.stringify(answer)}`);
    return socket;
  }

  return { fixture, start, stop, open, connect, tokenFor, ctx: () => fixture.emulator.ctx };
}

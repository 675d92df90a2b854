// The provider's WebSocket on the emulator's own port. A socket first sends `connect` with a talk
// token; until then nothing else is answered. When the token runs out (emulator time) the socket
// is told and closed, and the client connects again with a fresh one.
import type { IncomingMessage } from 'node:http';
import type { Duplex } from 'node:stream';
import type { FastifyInstance } from 'fastify';
import { WebSocketServer, type WebSocket } from 'ws';
import type { EmulatorContext } from '../core/area.ts';
import { isAllowedOrigin, type OriginRule } from '../core/cors.ts';
import { closeEveryOpenStretch } from './calls.ts';
import { SERVICE_USER, rememberUser, type ProviderUser } from './channels.ts';
import { FrameError } from './errors.ts';
import { HANDLERS } from './handlers.ts';
import { hubOf, type Peer } from './hub.ts';
import { leaveAllCalls } from './liveCalls.ts';
import { plainObject, text, type Frame } from './read.ts';
import { TALK_API_KEY, TokenRefused, readTalkToken } from './tokens.ts';

export const PROVIDER_PATH = '/provider';
const MAX_FRAME_BYTES = 256 * 1024;
const EXPIRY_CHECK_MS = 250;
export const CLOSE_REFUSED = 4001;
export const CLOSE_EXPIRED = 4002;

export function installProvider(
  app: FastifyInstance,
  ctx: EmulatorContext,
  originRules: readonly OriginRule[],
): void {
  closeEveryOpenStretch(ctx);
  const wss = new WebSocketServer({ noServer: true, maxPayload: MAX_FRAME_BYTES });
  app.server.on('upgrade', (request: IncomingMessage, socket: Duplex, head: Buffer) => {
    const path = new URL(request.url ?? '/', 'http://emulator').pathname;
    const origin = request.headers.origin;
    const allowed = origin === undefined || isAllowedOrigin(origin, originRules);
    if (path !== PROVIDER_PATH || !allowed) {
      socket.end(
        `HTTP/1.1 ${allowed ? '404 Not Found' : '403 Forbidden'}\r\nConnection: close\r\n\r\n`,
      );
      return;
    }
    wss.handleUpgrade(request, socket, head, (ws) => serve(ctx, ws, () => closing));
  });

  const hub = hubOf(ctx);
  const expiry = setInterval(() => {
    const now = ctx.clock.now().getTime();
    for (const peer of hub.everyPeer()) {
      if (peer.expiresMs > now) continue;
      peer.send({ type: 'token_expired' });
      peer.close(CLOSE_EXPIRED, 'token expired');
    }
  }, EXPIRY_CHECK_MS);
  expiry.unref();
  // Before the store closes: end open stretches now, and let the sockets' late close events
  // touch nothing stored.
  let closing = false;
  app.addHook('preClose', async () => {
    closing = true;
    clearInterval(expiry);
    closeEveryOpenStretch(ctx);
    for (const ws of wss.clients) ws.terminate();
    wss.close();
  });
}

function serve(ctx: EmulatorContext, ws: WebSocket, closing: () => boolean): void {
  let peer: Peer | null = null;
  const send = (frame: object) => {
    if (ws.readyState === ws.OPEN) ws.send(JSON.stringify(frame));
  };

  ws.on('message', (data, isBinary) => {
    let frame: Frame;
    try {
      if (isBinary) throw new Error('binary frame');
      frame = plainObject(JSON.parse(data.toString()), 'frame');
    } catch {
      send({ type: 'error', code: 'bad_frame', message: 'Frames are JSON objects.' });
      return;
    }
    const reqId = frame.reqId;
    if (peer === null) {
      peer = connect(ctx, ws, frame, send);
      return;
    }
    if (peer.expiresMs <= ctx.clock.now().getTime()) {
      send({ type: 'token_expired' });
      ws.close(CLOSE_EXPIRED, 'token expired');
      return;
    }
    try {
      const handler = typeof frame.type === 'string' ? HANDLERS[frame.type] : undefined;
      if (!handler || !Object.hasOwn(HANDLERS, frame.type as string)) {
        throw new FrameError('unknown_frame', `Unknown frame type ${String(frame.type)}.`);
      }
      send({ type: 'ok', reqId, result: handler(ctx, peer, frame) });
    } catch (error) {
      // A fault of ours answers this frame and keeps the emulator running.
      if (!(error instanceof FrameError)) console.error('provider:', error);
      const { code, message } =
        error instanceof FrameError
          ? error
          : { code: 'internal', message: 'Something went wrong.' };
      send({ type: 'error', reqId, code, message });
    }
  });

  ws.on('close', () => {
    if (peer === null) return;
    if (!closing()) leaveAllCalls(ctx, peer);
    hubOf(ctx).remove(peer);
  });
}

function connect(
  ctx: EmulatorContext,
  ws: WebSocket,
  frame: Frame,
  send: (frame: object) => void,
): Peer | null {
  const refuse = (code: string, reason: string) => {
    send({ type: 'error', reqId: frame.reqId, code, reason });
    ws.close(CLOSE_REFUSED, code);
    return null;
  };
  if (frame.type !== 'connect') return refuse('not_connected', 'connect first');
  let user: ProviderUser;
  try {
    const given = plainObject(frame.user, 'user');
    const image = typeof given.image === 'string' ? given.image : null;
    const name = typeof given.name === 'string' ? given.name : null;
    user = { id: text(given, 'id'), name, image };
  } catch {
    return refuse('bad_frame', 'user.id is needed');
  }
  if (user.id === SERVICE_USER.id) return refuse('token_refused', 'wrong_user');
  let expiresMs: number;
  try {
    if (frame.apiKey !== TALK_API_KEY) throw new TokenRefused('wrong_api_key');
    const token = readTalkToken(ctx, frame.token, frame.apiKey);
    if (token.userId !== user.id) return refuse('token_refused', 'wrong_user');
    expiresMs = token.expiresMs;
  } catch (error) {
    if (!(error instanceof TokenRefused)) throw error;
    return refuse('token_refused', error.reason);
  }
  rememberUser(ctx, user);
  const peer: Peer = {
    user,
    expiresMs,
    send,
    close: (code, reason) => ws.close(code, reason),
  };
  hubOf(ctx).add(peer);
  send({
    type: 'connected',
    reqId: frame.reqId,
    user,
    expiresUtc: new Date(expiresMs).toISOString(),
  });
  return peer;
}

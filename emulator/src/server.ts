// Builds the emulator: the core (error shape, JSON bodies, CORS, storage, optional test control)
// and every area's routes. main.ts listens; tests use the returned app directly.
import { fastify, type FastifyInstance } from 'fastify';
import type { Area, EmulatorContext } from './core/area.ts';
import { Clock } from './core/clock.ts';
import { ALLOWED_ORIGINS, applyCors, installCors, type OriginRule } from './core/cors.ts';
import { installErrorShape, sendError, toServiceError } from './core/errors.ts';
import { applySchema, openStorage } from './core/storage.ts';
import { installProvider } from './provider/index.ts';
import {
  TestControl,
  controlRoutes,
  installForcedAnswers,
  installOfflineSwitch,
} from './core/testControl.ts';
import { AREAS } from './routes/index.ts';

export const BODY_LIMIT_BYTES = 1024 * 1024;

export interface EmulatorOptions {
  dataDir?: string; // absent: an in-memory store
  testControl?: boolean;
  originRules?: readonly OriginRule[];
  areas?: readonly Area[];
}

export interface Emulator {
  app: FastifyInstance;
  ctx: EmulatorContext;
  control: TestControl | null;
}

export function buildEmulator(options: EmulatorOptions = {}): Emulator {
  const originRules = options.originRules ?? ALLOWED_ORIGINS;
  const app = fastify({
    logger: false,
    bodyLimit: BODY_LIMIT_BYTES,
    forceCloseConnections: true,
    // Bodies are checked as sent: a number where a text belongs is refused, not converted.
    ajv: { customOptions: { coerceTypes: false } },
    // Errors raised before any hook runs (a malformed address) get CORS headers and our shape too.
    frameworkErrors: (error, request, reply) => {
      applyCors(request, reply, originRules);
      sendError(reply, toServiceError(error));
    },
    // Requests that are not even HTTP: answer in the same shape, then close.
    clientErrorHandler: (_error, socket) => {
      if (!socket.writable) return socket.destroy();
      const body = JSON.stringify({ error: 'The request is not valid HTTP.', code: 'bad_request' });
      socket.end(
        'HTTP/1.1 400 Bad Request\r\nContent-Type: application/json; charset=utf-8\r\n' +
          `Content-Length: ${Buffer.byteLength(body)}\r\nConnection: close\r\n\r\n${body}`,
      );
    },
  });

  const db = openStorage(options.dataDir);
  const ctx: EmulatorContext = { db, clock: new Clock() };
  app.addHook('onClose', async () => db.close());

  installJsonBodies(app);
  installErrorShape(app);
  const control = options.testControl ? new TestControl() : null;
  if (control) installOfflineSwitch(app, control);
  installCors(app, originRules);
  if (control) installForcedAnswers(app, control);

  const areas = options.areas ?? AREAS;
  for (const area of areas) {
    if (area.schema) applySchema(db, area.name, area.schema);
    area.routes(app, ctx);
  }
  // Members' chats and calls: a WebSocket on the same port (see the README).
  installProvider(app, ctx, originRules);
  if (control) {
    controlRoutes(app, ctx, control);
    for (const area of areas) {
      area.testRoutes?.(app, ctx);
      if (area.resetTest) control.whenReset(() => area.resetTest!(ctx));
    }
  }
  return { app, ctx, control };
}

// JSON is the only body the service takes. The client sends `Content-Type: application/json` on
// every call, also on a POST without a body, so an empty body is no body rather than an error.
function installJsonBodies(app: FastifyInstance): void {
  const parseJson = app.getDefaultJsonParser('error', 'error');
  app.removeAllContentTypeParsers();
  app.addContentTypeParser('application/json', { parseAs: 'string' }, (request, body, done) => {
    const text = body.toString();
    if (text === '') return done(null, undefined);
    parseJson(request, text, done);
  });
}

// Which pages may call the emulator from a browser engine, and the CORS answers that let them.
// The client sends `Content-Type: application/json` and often `Authorization` on every call, so
// every call from a page is preflighted; the preflight must allow both headers and every method
// the service uses.
import type { FastifyInstance, FastifyReply, FastifyRequest } from 'fastify';
import { fail, sendError } from './errors.ts';

export interface OriginRule {
  scheme: string; // with the colon, as URL.protocol gives it
  hosts?: readonly string[]; // absent: any host of the scheme; any port always
}

// The one list to adjust. The desktop host serves the client from its private scheme;
// the client in browser mode, Vite's dev server and the end-to-end tests run on loopback.
export const ALLOWED_ORIGINS: readonly OriginRule[] = [
  { scheme: 'kestrine-app:' },
  { scheme: 'http:', hosts: ['127.0.0.1', 'localhost'] },
];

export const ALLOWED_METHODS = 'GET, POST, PUT, PATCH, DELETE, OPTIONS';
export const ALLOWED_HEADERS = 'Authorization, Content-Type, Accept, Accept-Language';
const PREFLIGHT_MAX_AGE_S = '600';

export function isAllowedOrigin(origin: string, rules: readonly OriginRule[]): boolean {
  let url: URL;
  try {
    url = new URL(origin);
  } catch {
    return false; // includes the opaque origin "null"
  }
  // A custom scheme without the special-scheme parsing keeps the whole origin in `href`; a real
  // origin has nothing after the authority.
  if (url.pathname !== '' && url.pathname !== '/') return false;
  if (url.search || url.hash || url.username || url.password) return false;
  return rules.some(
    (rule) => rule.scheme === url.protocol && (!rule.hosts || rule.hosts.includes(url.hostname)),
  );
}

// The origin of a browser page that calls, for links that lead back to it; null for the desktop
// host's private scheme and anything not allowed, whose links use the app's own scheme instead.
export function browserOrigin(request: FastifyRequest): string | null {
  const origin = request.headers.origin;
  if (origin && /^https?:/.test(origin) && isAllowedOrigin(origin, ALLOWED_ORIGINS)) return origin;
  return null;
}

export function installCors(app: FastifyInstance, rules: readonly OriginRule[]): void {
  app.addHook('onRequest', (request, reply, done) => {
    if (applyCors(request, reply, rules) === 'answered') return;
    done();
  });
}

// Adds the CORS headers for an allowed origin and answers a preflight outright. Also used for the
// few errors Fastify raises before any hook runs (a malformed address).
export function applyCors(
  request: FastifyRequest,
  reply: FastifyReply,
  rules: readonly OriginRule[],
): 'answered' | 'continue' {
  const origin = request.headers.origin;
  if (origin === undefined) return 'continue';
  reply.header('Vary', 'Origin');
  const allowed = isAllowedOrigin(origin, rules);
  if (allowed) {
    reply.header('Access-Control-Allow-Origin', origin);
    // The client names a downloaded file by it (conversation documents).
    reply.header('Access-Control-Expose-Headers', 'Content-Disposition');
  }
  const preflight =
    request.method === 'OPTIONS' && request.headers['access-control-request-method'] !== undefined;
  if (!preflight) return 'continue';
  if (!allowed) {
    sendError(reply, fail(403, 'origin_not_allowed', 'Pages from this origin may not call here.'));
    return 'answered';
  }
  reply.header('Access-Control-Allow-Methods', ALLOWED_METHODS);
  reply.header('Access-Control-Allow-Headers', ALLOWED_HEADERS);
  reply.header('Access-Control-Max-Age', PREFLIGHT_MAX_AGE_S);
  // Chromium asks before a secure page may reach a loopback address (Private Network Access).
  if (request.headers['access-control-request-private-network'] === 'true') {
    reply.header('Access-Control-Allow-Private-Network', 'true');
  }
  reply.code(204).send();
  return 'answered';
}

// Talk tokens: a small JSON payload and its HMAC-SHA256, both base64url, joined by a dot. The key
// is made once per store and kept, so tokens outlive a restart of a --data emulator.
import { createHmac, randomBytes, timingSafeEqual } from 'node:crypto';
import type { EmulatorContext } from '../core/area.ts';
import { ensureProviderSchema } from './schema.ts';

export const TALK_API_KEY = 'ks-emulator';
export const TOKEN_LIFETIME_MS = 60 * 60 * 1000;

export type TokenRefusal = 'missing' | 'expired' | 'bad_signature' | 'wrong_api_key' | 'malformed';

export class TokenRefused extends Error {
  constructor(readonly reason: TokenRefusal) {
    super(`talk token refused: ${reason}`);
  }
}

interface Payload {
  sub: string; // provider user id
  key: string; // api key the token is for
  exp: number; // ms since the epoch, emulator time
}

function secret(ctx: EmulatorContext): Buffer {
  ensureProviderSchema(ctx);
  const row = ctx.db.prepare('SELECT key FROM provider_secret WHERE id = 1').get() as
    { key: Buffer } | undefined;
  if (row) return row.key;
  const key = randomBytes(32);
  ctx.db.prepare('INSERT INTO provider_secret (id, key) VALUES (1, ?)').run(key);
  return key;
}

const sign = (key: Buffer, body: string) => createHmac('sha256', key).update(body).digest();

export function issueTalkToken(
  ctx: EmulatorContext,
  { userId, apiKey }: { userId: string; apiKey: string },
): { token: string; expiresUtc: string } {
  const exp = ctx.clock.now().getTime() + TOKEN_LIFETIME_MS;
  const payload: Payload = { sub: userId, key: apiKey, exp };
  const body = Buffer.from(JSON.stringify(payload)).toString('base64url');
  const token = `${body}.${sign(secret(ctx), body).toString('base64url')}`;
  return { token, expiresUtc: new Date(exp).toISOString() };
}

// Answers the token's user id and when it runs out (ms, emulator time), or throws TokenRefused.
export function readTalkToken(
  ctx: EmulatorContext,
  token: unknown,
  apiKey: unknown,
): { userId: string; expiresMs: number } {
  if (typeof token !== 'string' || token === '') throw new TokenRefused('missing');
  const parts = token.split('.');
  if (parts.length !== 2) throw new TokenRefused('malformed');
  const [body, signature] = parts as [string, string];
  const expected = sign(secret(ctx), body);
  const given = Buffer.from(signature, 'base64url');
  if (given.length !== expected.length || !timingSafeEqual(given, expected)) {
    throw new TokenRefused('bad_signature');
  }
  let payload: Payload;
  try {
    payload = JSON.parse(Buffer.from(body, 'base64url').toString('utf8')) as Payload;
  } catch {
    throw new TokenRefused('malformed');
  }
  if (typeof payload?.sub !== 'string' || typeof payload.exp !== 'number') {
    throw new TokenRefused('malformed');
  }
  if (payload.key !== apiKey) throw new TokenRefused('wrong_api_key');
  if (payload.exp <= ctx.clock.now().getTime()) throw new TokenRefused('expired');
  return { userId: payload.sub, expiresMs: payload.exp };
}

export function verifyTalkToken(ctx: EmulatorContext, token: unknown, apiKey: unknown): string {
  return readTalkToken(ctx, token, apiKey).userId;
}

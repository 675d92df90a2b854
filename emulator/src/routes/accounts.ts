// Players and their bearer tokens. POST /api/auth issues a token for a stored player id;
// requirePlayer is how every authorised call of other areas finds its player.
import { randomBytes, randomUUID } from 'node:crypto';
import type { FastifyRequest } from 'fastify';
import type { Area, EmulatorContext } from '../core/area.ts';
import { utc } from '../core/clock.ts';
import { fail } from '../core/errors.ts';
import { jsonBody } from '../core/schemas.ts';

export const accounts: Area = {
  name: 'accounts',
  schema: [
    `CREATE TABLE players (
       id TEXT PRIMARY KEY,
       nickname TEXT NOT NULL,
       created_utc TEXT NOT NULL
     );
     CREATE TABLE tokens (
       token TEXT PRIMARY KEY,
       player_id TEXT NOT NULL,
       issued_utc TEXT NOT NULL
     );`,
  ],
  routes(app, ctx) {
    app.post<{ Body: { uniquePlayerId: string; steamID?: number } }>(
      '/api/auth',
      jsonBody(
        {
          uniquePlayerId: { type: 'string', minLength: 1, maxLength: 200 },
          steamID: { type: 'number' },
        },
        ['uniquePlayerId'],
      ),
      async (request) => {
        const { uniquePlayerId } = request.body;
        if (!playerExists(ctx, uniquePlayerId)) {
          throw fail(400, 'player_not_found', 'There is no player with that id.');
        }
        return { token: issueToken(ctx, uniquePlayerId) };
      },
    );

    // The device signs out: the token it used stops working at once.
    app.post<{ Body: { deviceId: string } }>(
      '/api/mobile/account/sign-out',
      jsonBody({ deviceId: { type: 'string', minLength: 1, maxLength: 200 } }, ['deviceId']),
      async (request, reply) => {
        requirePlayer(ctx, request);
        ctx.db.prepare('DELETE FROM tokens WHERE token = ?').run(bearerToken(request));
        return reply.code(204).send();
      },
    );
  },
};

export function createPlayer(ctx: EmulatorContext, nickname: string): string {
  const id = randomUUID();
  ctx.db
    .prepare('INSERT INTO players (id, nickname, created_utc) VALUES (?, ?, ?)')
    .run(id, nickname, utc(ctx.clock.now()));
  return id;
}

export function issueToken(ctx: EmulatorContext, playerId: string): string {
  const token = randomBytes(32).toString('base64url');
  ctx.db
    .prepare('INSERT INTO tokens (token, player_id, issued_utc) VALUES (?, ?, ?)')
    .run(token, playerId, utc(ctx.clock.now()));
  return token;
}

export function playerExists(ctx: EmulatorContext, playerId: string): boolean {
  return ctx.db.prepare('SELECT 1 FROM players WHERE id = ?').get(playerId) !== undefined;
}

// The player of an authorised call. A missing or unknown token is refused plainly; a token whose
// player no longer exists gets "account_not_found", which the client's standing gate acts on.
export function requirePlayer(ctx: EmulatorContext, request: FastifyRequest): string {
  const token = bearerToken(request);
  const row = token
    ? (ctx.db.prepare('SELECT player_id, issued_utc FROM tokens WHERE token = ?').get(token) as
        { player_id: string; issued_utc: string } | undefined)
    : undefined;
  if (!row) throw fail(401, 'unauthorized', 'Sign in again to continue.');
  if (ctx.clock.now().getTime() - Date.parse(row.issued_utc) > TOKEN_LIFETIME_MS) {
    throw fail(401, 'token_expired', 'Your sign-in has expired. Sign in again to continue.');
  }
  if (!playerExists(ctx, row.player_id)) {
    throw fail(401, 'account_not_found', 'This account no longer exists.', {
      supportEmail: SUPPORT_EMAIL,
    });
  }
  return row.player_id;
}

function bearerToken(request: FastifyRequest): string {
  const header = request.headers.authorization;
  return header?.startsWith('Bearer ') ? header.slice('Bearer '.length) : '';
}

// Tokens last a day; the client renews its token after 23 hours.
const TOKEN_LIFETIME_MS = 24 * 60 * 60 * 1000;

export const SUPPORT_EMAIL = 'support@kestrine.example';

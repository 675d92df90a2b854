// Sign-in through an outside provider. The client starts a hand-off, the member signs in
// on the provider's page in a browser (here a page of the emulator), and the browser comes back to
// the client with the hand-off and a one-time code: to the desktop app through the
// kestrine://auth/callback deep link, or to the page's own /auth/callback. The client trades the
// code for an account.
import { randomUUID } from 'node:crypto';
import type { FastifyReply, FastifyRequest } from 'fastify';
import type { Area, EmulatorContext } from '../core/area.ts';
import { ALLOWED_ORIGINS, isAllowedOrigin } from '../core/cors.ts';
import { fail } from '../core/errors.ts';
import { createPlayer, issueToken } from './accounts.ts';
import { NICKNAME_MAX, NICKNAME_MIN } from './membership.ts';
import { digestOf, expiresIn, redeemCode, secretToken, type PendingCode } from './signIn/codes.ts';
import { providerPage } from './signIn/providerPage.ts';
import { jsonBody } from '../core/schemas.ts';

export const DESKTOP_CALLBACK = 'kestrine://auth/callback';
export const HANDOFF_MINUTES = 10;
export const DEFAULT_PROVIDERS = ['Google', 'Microsoft', 'Facebook', 'Steam'];
// A comma-separated list of provider ids replaces the default list, for trying other line-ups.
const PROVIDERS_VARIABLE = 'KESTRINE_EMULATOR_AUTH_PROVIDERS';

interface HandoffRow extends PendingCode {
  provider: string;
  return_to: string;
  subject: string | null;
  email: string | null;
  name: string | null;
}

interface ApproveQuery {
  handoff: string;
  name?: string;
  email?: string;
  deny?: string;
}

const offered = new WeakMap<EmulatorContext, string[]>();

function offeredProviders(ctx: EmulatorContext): string[] {
  const configured = process.env[PROVIDERS_VARIABLE]?.split(',').map((id) => id.trim());
  return offered.get(ctx) ?? configured?.filter(Boolean) ?? DEFAULT_PROVIDERS;
}

export const webSignIn: Area = {
  name: 'webSignIn',
  schema: [
    `CREATE TABLE web_handoffs (
       id TEXT PRIMARY KEY,
       provider TEXT NOT NULL,
       return_to TEXT NOT NULL,
       expires_utc TEXT NOT NULL,
       code_hash TEXT NOT NULL DEFAULT '',
       attempts INTEGER NOT NULL DEFAULT 0,
       consumed INTEGER NOT NULL DEFAULT 0,
       subject TEXT,
       email TEXT,
       name TEXT
     );
     CREATE TABLE external_logins (
       provider TEXT NOT NULL,
       subject TEXT NOT NULL,
       player_id TEXT NOT NULL,
       PRIMARY KEY (provider, subject)
     );`,
  ],
  routes(app, ctx) {
    app.get('/api/mobile/auth/providers', async () => ({
      web: offeredProviders(ctx).map((id) => ({ id })),
    }));
    app.post<{ Body: { provider: string; platform?: string } }>(
      '/api/mobile/auth/web/start',
      jsonBody(
        {
          provider: { type: 'string', maxLength: 40 },
          platform: { type: 'string', enum: ['desktop', 'web'] },
        },
        ['provider'],
      ),
      async (request) => startHandoff(ctx, request),
    );
    app.post<{ Body: { handoffId: string; code: string } }>(
      '/api/mobile/auth/web/complete',
      jsonBody(
        {
          handoffId: { type: 'string', maxLength: 100 },
          code: { type: 'string', maxLength: 200 },
        },
        ['handoffId', 'code'],
      ),
      async (request) => completeHandoff(ctx, request.body.handoffId, request.body.code),
    );
    app.get<{ Querystring: { handoff: string } }>(
      '/auth/web/provider',
      { schema: { querystring: handoffQuery } },
      async (request, reply) => {
        const handoff = openHandoff(ctx, request.query.handoff);
        const html = providerPage({
          provider: handoff.provider,
          handoffId: handoff.id,
          suggestedName: `${handoff.provider} Tester`,
          suggestedEmail: `tester@${handoff.provider.toLowerCase()}.example`,
        });
        return reply.type('text/html; charset=utf-8').send(html);
      },
    );
    app.get<{ Querystring: ApproveQuery }>(
      '/auth/web/provider/approve',
      { schema: { querystring: handoffQuery } },
      async (request, reply) => approve(ctx, request.query, reply),
    );
  },
  testRoutes(app, ctx) {
    app.post<{ Body: { ids: string[] } }>(
      '/__test/auth/providers',
      jsonBody({ ids: { type: 'array', items: { type: 'string', maxLength: 40 } } }, ['ids']),
      async (request, reply) => {
        offered.set(ctx, request.body.ids);
        return reply.code(204).send();
      },
    );
  },
};

const handoffQuery = {
  type: 'object',
  required: ['handoff'],
  properties: {
    handoff: { type: 'string', maxLength: 100 },
    name: { type: 'string', maxLength: 100 },
    email: { type: 'string', maxLength: 320 },
    deny: { type: 'string' },
  },
} as const;

function startHandoff(
  ctx: EmulatorContext,
  request: FastifyRequest<{ Body: { provider: string; platform?: string } }>,
) {
  const { provider, platform } = request.body;
  if (!offeredProviders(ctx).includes(provider)) {
    throw fail(400, 'provider_unavailable', 'That sign-in provider is not offered.');
  }
  const returnTo = platform === 'desktop' ? DESKTOP_CALLBACK : pageCallback(request);
  const handoffId = randomUUID();
  const expiresUtc = expiresIn(ctx, HANDOFF_MINUTES);
  ctx.db
    .prepare('INSERT INTO web_handoffs (id, provider, return_to, expires_utc) VALUES (?, ?, ?, ?)')
    .run(handoffId, provider, returnTo, expiresUtc);
  const url = `${request.protocol}://${request.host}/auth/web/provider?handoff=${handoffId}`;
  return { url, handoffId, expiresUtc };
}

// A page in a browser comes back to its own origin, and only an origin the emulator serves.
function pageCallback(request: FastifyRequest): string {
  const origin = request.headers.origin;
  const usable = origin && /^https?:/.test(origin) && isAllowedOrigin(origin, ALLOWED_ORIGINS);
  if (!usable) throw fail(400, 'origin_unknown', 'Sign in from the Kestrine app or its web page.');
  return `${origin}/auth/callback`;
}

function openHandoff(ctx: EmulatorContext, id: string): HandoffRow {
  const row = ctx.db.prepare('SELECT * FROM web_handoffs WHERE id = ?').get(id) as
    HandoffRow | undefined;
  const live = row && !row.code_hash && Date.parse(row.expires_utc) > ctx.clock.now().getTime();
  if (!live) throw fail(410, 'handoff_expired', 'This sign-in has ended. Start again in Kestrine.');
  return row;
}

function approve(ctx: EmulatorContext, query: ApproveQuery, reply: FastifyReply) {
  const handoff = openHandoff(ctx, query.handoff);
  const back = (params: Record<string, string>) => {
    const search = new URLSearchParams({ handoff: handoff.id, ...params });
    return reply.redirect(`${handoff.return_to}?${search}`);
  };
  if (query.deny !== undefined) return back({ error: 'access_denied' });
  const email = query.email?.trim() ?? '';
  const name = query.name?.trim() ?? '';
  if (!email || !name) throw fail(400, 'invalid_request', 'Give a name and an email address.');
  const subject = email.toLowerCase();
  const linked = playerOf(ctx, handoff.provider, subject);
  if (!linked && ctx.db.prepare('SELECT 1 FROM credentials WHERE email = ?').get(email)) {
    ctx.db.prepare('UPDATE web_handoffs SET consumed = 1 WHERE id = ?').run(handoff.id);
    return back({ error: 'email_exists' });
  }
  const code = secretToken();
  ctx.db
    .prepare('UPDATE web_handoffs SET code_hash = ?, subject = ?, email = ?, name = ? WHERE id = ?')
    .run(digestOf(code), subject, email, name, handoff.id);
  return back({ code });
}

function completeHandoff(ctx: EmulatorContext, handoffId: string, code: string) {
  const row = ctx.db.prepare('SELECT * FROM web_handoffs WHERE id = ?').get(handoffId) as
    HandoffRow | undefined;
  redeemCode(ctx, 'web_handoffs', row?.code_hash ? row : undefined, code);
  const { provider, subject, name } = row!;
  const playerId = ctx.db.transaction(() => {
    const known = playerOf(ctx, provider, subject!);
    if (known) return known;
    const id = createPlayer(ctx, nicknameFrom(name!, provider));
    ctx.db
      .prepare('INSERT INTO external_logins (provider, subject, player_id) VALUES (?, ?, ?)')
      .run(provider, subject, id);
    return id;
  })();
  const { nickname } = ctx.db
    .prepare('SELECT nickname FROM players WHERE id = ?')
    .get(playerId) as {
    nickname: string;
  };
  return {
    uniquePlayerId: playerId,
    token: issueToken(ctx, playerId),
    nickname,
    gameSessionId: randomUUID(),
    claimToken: null,
  };
}

function playerOf(ctx: EmulatorContext, provider: string, subject: string): string | null {
  const row = ctx.db
    .prepare('SELECT player_id FROM external_logins WHERE provider = ? AND subject = ?')
    .get(provider, subject) as { player_id: string } | undefined;
  return row?.player_id ?? null;
}

function nicknameFrom(name: string, provider: string): string {
  const nickname = name.slice(0, NICKNAME_MAX).trim();
  return nickname.length >= NICKNAME_MIN ? nickname : `${provider} member`.slice(0, NICKNAME_MAX);
}

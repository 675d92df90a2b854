// The account's standing: a player whose account is gone or suspended is refused on
// every authorised call, and a suspended one may file one appeal and withdraw it. Tests switch a
// player's standing through /__test/standing.
import { randomUUID } from 'node:crypto';
import type { FastifyInstance, FastifyRequest } from 'fastify';
import type { Area, EmulatorContext } from '../core/area.ts';
import { utc } from '../core/clock.ts';
import { fail } from '../core/errors.ts';
import { SUPPORT_EMAIL, requirePlayer } from './accounts.ts';
import { jsonBody } from '../core/schemas.ts';

const APPEAL_PATH = '/api/mobile/standing/appeal';
export const APPEAL_MAX_LENGTH = 500;

interface Ban {
  id: string;
  reason: string;
  reasonText?: string;
  bannedUtc: string;
  endsUtc?: string;
  permanent: boolean;
  appealable: boolean;
  appeal?: { filedUtc: string; text: string; locale: string };
}

type Standing = { kind: 'gone' } | { kind: 'suspended'; ban: Ban };

export const standing: Area = {
  name: 'standing',
  schema: [
    `CREATE TABLE standings (
       player_id TEXT PRIMARY KEY,
       standing_json TEXT NOT NULL
     );`,
  ],
  routes(app, ctx) {
    refuseOutOfStanding(app, ctx);

    app.post<{ Body: { banId: string; text: string; locale?: string } }>(
      APPEAL_PATH,
      jsonBody(
        {
          banId: { type: 'string', minLength: 1, maxLength: 200 },
          text: { type: 'string', maxLength: APPEAL_MAX_LENGTH },
          locale: { type: 'string', maxLength: 40 },
        },
        ['banId', 'text'],
      ),
      async (request) => {
        const playerId = requirePlayer(ctx, request);
        const ban = appealableBan(ctx, playerId, request.body.banId);
        const text = request.body.text.trim();
        if (!text) throw fail(400, 'appeal_empty', 'Write why the suspension is wrong.');
        if (ban.appeal) throw fail(409, 'appeal_exists', 'You already appealed this suspension.');
        ban.appeal = { filedUtc: utc(ctx.clock.now()), text, locale: request.body.locale ?? 'en' };
        saveStanding(ctx, playerId, { kind: 'suspended', ban });
        return shownBan(ban);
      },
    );

    app.delete<{ Params: { banId: string } }>(`${APPEAL_PATH}/:banId`, async (request) => {
      const playerId = requirePlayer(ctx, request);
      const ban = appealableBan(ctx, playerId, request.params.banId);
      if (!ban.appeal) throw fail(404, 'appeal_not_found', 'There is no appeal to withdraw.');
      delete ban.appeal;
      saveStanding(ctx, playerId, { kind: 'suspended', ban });
      return shownBan(ban);
    });
  },
  testRoutes(app, ctx) {
    app.post<{ Body: StandingControl }>(
      '/__test/standing',
      { schema: { body: standingControlSchema } },
      async (request) => {
        const { playerId, kind, ...fields } = request.body;
        if (kind === null) {
          ctx.db.prepare('DELETE FROM standings WHERE player_id = ?').run(playerId);
          return { playerId, standing: null };
        }
        const next: Standing = kind === 'gone' ? { kind } : { kind, ban: newBan(ctx, fields) };
        saveStanding(ctx, playerId, next);
        return { playerId, standing: next };
      },
    );
  },
};

// Every authorised call of a player out of standing is refused before its handler runs, except the
// appeal calls, which exist for exactly that player.
function refuseOutOfStanding(app: FastifyInstance, ctx: EmulatorContext): void {
  app.addHook('preHandler', async (request) => {
    if (!request.url.startsWith('/api/') || request.url.startsWith(APPEAL_PATH)) return;
    const playerId = tokenPlayer(ctx, request);
    const current = playerId ? loadStanding(ctx, playerId) : null;
    if (current?.kind === 'gone') {
      throw fail(401, 'account_not_found', 'This account no longer exists.', {
        supportEmail: SUPPORT_EMAIL,
      });
    }
    if (current?.kind === 'suspended') {
      throw fail(403, 'account_suspended', 'This account is suspended.', {
        supportEmail: SUPPORT_EMAIL,
        ban: shownBan(current.ban),
      });
    }
  });
}

function tokenPlayer(ctx: EmulatorContext, request: FastifyRequest): string | null {
  const header = request.headers.authorization;
  if (!header?.startsWith('Bearer ')) return null;
  const row = ctx.db
    .prepare('SELECT player_id FROM tokens WHERE token = ?')
    .get(header.slice('Bearer '.length)) as { player_id: string } | undefined;
  return row?.player_id ?? null;
}

function loadStanding(ctx: EmulatorContext, playerId: string): Standing | null {
  const row = ctx.db
    .prepare('SELECT standing_json FROM standings WHERE player_id = ?')
    .get(playerId) as { standing_json: string } | undefined;
  return row ? (JSON.parse(row.standing_json) as Standing) : null;
}

function saveStanding(ctx: EmulatorContext, playerId: string, next: Standing): void {
  ctx.db
    .prepare(
      `INSERT INTO standings (player_id, standing_json) VALUES (?, ?)
       ON CONFLICT (player_id) DO UPDATE SET standing_json = excluded.standing_json`,
    )
    .run(playerId, JSON.stringify(next));
}

function appealableBan(ctx: EmulatorContext, playerId: string, banId: string): Ban {
  const current = loadStanding(ctx, playerId);
  if (current?.kind !== 'suspended' || current.ban.id !== banId) {
    throw fail(404, 'ban_not_found', 'There is no such suspension on this account.');
  }
  if (!current.ban.appealable) {
    throw fail(403, 'appeal_not_allowed', 'This suspension cannot be appealed.');
  }
  return current.ban;
}

// The appeal's language is the service's own business.
function shownBan(ban: Ban) {
  const { appeal, ...rest } = ban;
  return appeal ? { ...rest, appeal: { filedUtc: appeal.filedUtc, text: appeal.text } } : rest;
}

interface StandingControl {
  playerId: string;
  kind: 'gone' | 'suspended' | null;
  reason?: string;
  reasonText?: string;
  permanent?: boolean;
  endsUtc?: string;
  appealable?: boolean;
}

const standingControlSchema = {
  type: 'object',
  required: ['playerId', 'kind'],
  additionalProperties: false,
  properties: {
    playerId: { type: 'string', minLength: 1 },
    kind: { enum: ['gone', 'suspended', null] },
    reason: { type: 'string' },
    reasonText: { type: 'string' },
    permanent: { type: 'boolean' },
    endsUtc: { type: 'string' },
    appealable: { type: 'boolean' },
  },
} as const;

function newBan(ctx: EmulatorContext, fields: Omit<StandingControl, 'playerId' | 'kind'>): Ban {
  return {
    id: randomUUID(),
    reason: fields.reason ?? 'SpamOrScam',
    reasonText: fields.reasonText,
    bannedUtc: utc(ctx.clock.now()),
    endsUtc: fields.endsUtc,
    permanent: fields.permanent ?? false,
    appealable: fields.appealable ?? true,
  };
}

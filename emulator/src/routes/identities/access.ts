// Who else may use an identity: "Employment" grants can be ended and resumed (each stretch is a
// period of its own), "Shared" ones are simply taken back.
import type { FastifyInstance } from 'fastify';
import type { EmulatorContext } from '../../core/area.ts';
import { utc } from '../../core/clock.ts';
import { fail } from '../../core/errors.ts';
import { requirePlayer } from '../accounts.ts';
import { jsonBody } from '../../core/schemas.ts';

type OwnedIdentityId = (playerId: string, identityId: string) => string;

interface GrantRow {
  player_id: string;
  kind: 'Employment' | 'Shared';
  active: number;
  granted_utc: string;
  inactive_utc: string | null;
  nickname: string | null;
}

const BASE = '/api/mobile/identities/:id/access';

export function accessRoutes(app: FastifyInstance, ctx: EmulatorContext, owned: OwnedIdentityId) {
  const ownerOf = (request: Parameters<typeof requirePlayer>[1], id: string) => {
    const playerId = requirePlayer(ctx, request);
    return { playerId, identityId: owned(playerId, id) };
  };

  app.get<{ Params: { id: string } }>(BASE, async (request) => {
    const { identityId } = ownerOf(request, request.params.id);
    const rows = ctx.db
      .prepare(
        `SELECT g.player_id, g.kind, g.active, g.granted_utc, g.inactive_utc, p.nickname
         FROM identity_grants g LEFT JOIN players p ON p.id = g.player_id
         WHERE g.identity_id = ? ORDER BY g.granted_utc`,
      )
      .all(identityId) as GrantRow[];
    return rows.map((row) => ({
      playerId: row.player_id,
      kind: row.kind,
      active: row.active === 1,
      grantedUtc: row.granted_utc,
      inactiveUtc: row.inactive_utc,
      ...(row.nickname === null
        ? {}
        : { member: { id: row.player_id, nickname: row.nickname, imageUrl: null } }),
    }));
  });

  app.post<{ Params: { id: string }; Body: { playerId: string; kind: 'Employment' | 'Shared' } }>(
    BASE,
    jsonBody(
      {
        playerId: { type: 'string', minLength: 1, maxLength: 200 },
        kind: { enum: ['Employment', 'Shared'] },
      },
      ['playerId', 'kind'],
    ),
    async (request, reply) => {
      const { playerId, identityId } = ownerOf(request, request.params.id);
      const grantee = request.body.playerId;
      if (grantee === playerId) throw fail(400, 'grant_to_self', 'You already own this identity.');
      if (!ctx.db.prepare('SELECT 1 FROM players WHERE id = ?').get(grantee)) {
        throw fail(404, 'player_not_found', 'There is no such member.');
      }
      if (grantOf(ctx, identityId, grantee)) {
        throw fail(409, 'grant_exists', 'That member can already use this identity.');
      }
      const now = utc(ctx.clock.now());
      ctx.db
        .prepare(
          `INSERT INTO identity_grants (identity_id, player_id, kind, active, granted_utc)
           VALUES (?, ?, ?, 1, ?)`,
        )
        .run(identityId, grantee, request.body.kind, now);
      startPeriod(ctx, identityId, grantee, request.body.kind, now);
      return reply.code(204).send();
    },
  );

  app.delete<{ Params: { id: string; playerId: string } }>(
    `${BASE}/:playerId`,
    async (request, reply) => {
      const { identityId } = ownerOf(request, request.params.id);
      requireGrant(ctx, identityId, request.params.playerId);
      endPeriods(ctx, identityId, request.params.playerId);
      ctx.db
        .prepare('DELETE FROM identity_grants WHERE identity_id = ? AND player_id = ?')
        .run(identityId, request.params.playerId);
      return reply.code(204).send();
    },
  );

  app.post<{ Params: { id: string; playerId: string }; Body: { reason?: string | null } }>(
    `${BASE}/:playerId/inactive`,
    {
      schema: {
        body: {
          type: ['object', 'null'],
          properties: { reason: { type: ['string', 'null'], maxLength: 500 } },
        },
      },
    },
    async (request, reply) => {
      const { identityId } = ownerOf(request, request.params.id);
      const grant = requireGrant(ctx, identityId, request.params.playerId);
      if (grant.kind !== 'Employment' || grant.active !== 1) {
        throw fail(409, 'grant_not_active_employment', 'Only an active employee can be ended.');
      }
      ctx.db
        .prepare(
          `UPDATE identity_grants SET active = 0, inactive_utc = ?, reason = ?
           WHERE identity_id = ? AND player_id = ?`,
        )
        .run(
          utc(ctx.clock.now()),
          request.body?.reason ?? null,
          identityId,
          request.params.playerId,
        );
      endPeriods(ctx, identityId, request.params.playerId);
      return reply.code(204).send();
    },
  );

  app.post<{ Params: { id: string; playerId: string } }>(
    `${BASE}/:playerId/reactivate`,
    async (request, reply) => {
      const { identityId } = ownerOf(request, request.params.id);
      const grant = requireGrant(ctx, identityId, request.params.playerId);
      if (grant.kind !== 'Employment' || grant.active === 1) {
        throw fail(409, 'grant_not_inactive_employment', 'Only a former employee can be rehired.');
      }
      const now = utc(ctx.clock.now());
      ctx.db
        .prepare(
          `UPDATE identity_grants SET active = 1, inactive_utc = NULL, reason = NULL
           WHERE identity_id = ? AND player_id = ?`,
        )
        .run(identityId, request.params.playerId);
      startPeriod(ctx, identityId, request.params.playerId, 'Employment', now);
      return reply.code(204).send();
    },
  );

  app.get<{ Params: { id: string }; Querystring: { playerId?: string } }>(
    `${BASE}/history`,
    async (request) => {
      const { identityId } = ownerOf(request, request.params.id);
      const only = request.query.playerId;
      const rows = ctx.db
        .prepare(
          `SELECT player_id, kind, started_utc, ended_utc FROM identity_periods
           WHERE identity_id = ? AND (? IS NULL OR player_id = ?) ORDER BY started_utc, rowid`,
        )
        .all(identityId, only ?? null, only ?? null) as {
        player_id: string;
        kind: string;
        started_utc: string;
        ended_utc: string | null;
      }[];
      return rows.map((row) => ({
        playerId: row.player_id,
        kind: row.kind,
        startedUtc: row.started_utc,
        endedUtc: row.ended_utc,
      }));
    },
  );
}

export function activeGrantFor(ctx: EmulatorContext, identityId: string, playerId: string) {
  return grantOf(ctx, identityId, playerId)?.active === 1;
}

// Closes the open periods of one player, or of everyone when playerId is null.
export function endPeriods(ctx: EmulatorContext, identityId: string, playerId: string | null) {
  ctx.db
    .prepare(
      `UPDATE identity_periods SET ended_utc = ?
       WHERE identity_id = ? AND (? IS NULL OR player_id = ?) AND ended_utc IS NULL`,
    )
    .run(utc(ctx.clock.now()), identityId, playerId, playerId);
}

function startPeriod(
  ctx: EmulatorContext,
  identityId: string,
  playerId: string,
  kind: string,
  now: string,
) {
  ctx.db
    .prepare(
      'INSERT INTO identity_periods (identity_id, player_id, kind, started_utc) VALUES (?, ?, ?, ?)',
    )
    .run(identityId, playerId, kind, now);
}

function grantOf(ctx: EmulatorContext, identityId: string, playerId: string) {
  return ctx.db
    .prepare('SELECT kind, active FROM identity_grants WHERE identity_id = ? AND player_id = ?')
    .get(identityId, playerId) as Pick<GrantRow, 'kind' | 'active'> | undefined;
}

function requireGrant(ctx: EmulatorContext, identityId: string, playerId: string) {
  const grant = grantOf(ctx, identityId, playerId);
  if (!grant) throw fail(404, 'grant_not_found', 'That member holds no grant for this identity.');
  return grant;
}

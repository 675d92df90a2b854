// Identities: how a player shows up, their pictures and bios, and the members they let
// use an identity (grants, with the periods each player held one). Every player has a default
// identity named after them, made the first time their identities are asked for.
import { randomUUID } from 'node:crypto';
import type { Area, EmulatorContext } from '../core/area.ts';
import { utc } from '../core/clock.ts';
import { fail } from '../core/errors.ts';
import { requirePlayer } from './accounts.ts';
import { storePicture } from './media.ts';
import { accessRoutes, activeGrantFor, endPeriods } from './identities/access.ts';
import { jsonBody } from '../core/schemas.ts';

export const IDENTITY_NAME_MIN = 2;
export const IDENTITY_NAME_MAX = 40;
export const BIO_MAX_LENGTH = 20_000;

interface IdentityRow {
  id: string;
  owner_player_id: string;
  nickname: string;
  image_url: string | null;
  is_default: number;
  proximity_enabled: number;
  is_verified: number;
  bio: string | null;
}

export const identities: Area = {
  name: 'identities',
  schema: [
    `CREATE TABLE identities (
       id TEXT PRIMARY KEY,
       owner_player_id TEXT NOT NULL,
       nickname TEXT NOT NULL,
       image_url TEXT,
       is_default INTEGER NOT NULL,
       proximity_enabled INTEGER NOT NULL,
       is_verified INTEGER NOT NULL DEFAULT 0,
       bio TEXT,
       created_utc TEXT NOT NULL
     );
     CREATE TABLE identity_grants (
       identity_id TEXT NOT NULL,
       player_id TEXT NOT NULL,
       kind TEXT NOT NULL,
       active INTEGER NOT NULL,
       granted_utc TEXT NOT NULL,
       inactive_utc TEXT,
       reason TEXT,
       PRIMARY KEY (identity_id, player_id)
     );
     CREATE TABLE identity_periods (
       identity_id TEXT NOT NULL,
       player_id TEXT NOT NULL,
       kind TEXT NOT NULL,
       started_utc TEXT NOT NULL,
       ended_utc TEXT
     );`,
  ],
  routes(app, ctx) {
    app.get('/api/mobile/identities', async (request) => {
      const playerId = requirePlayer(ctx, request);
      ensureDefaultIdentity(ctx, playerId);
      const own = ctx.db
        .prepare('SELECT * FROM identities WHERE owner_player_id = ? ORDER BY created_utc, rowid')
        .all(playerId) as IdentityRow[];
      const shared = ctx.db
        .prepare(
          `SELECT i.* FROM identities i JOIN identity_grants g ON g.identity_id = i.id
           WHERE g.player_id = ? AND g.active = 1 ORDER BY g.granted_utc`,
        )
        .all(playerId) as IdentityRow[];
      return [...own.map((row) => shown(row, false)), ...shared.map((row) => shown(row, true))];
    });

    app.post<{ Body: { nickname: string } }>(
      '/api/mobile/identities',
      { schema: { body: nicknameBody } },
      async (request) => {
        const playerId = requirePlayer(ctx, request);
        ensureDefaultIdentity(ctx, playerId);
        const row = insertIdentity(ctx, playerId, validName(request.body.nickname), false);
        return shown(row, false);
      },
    );

    app.patch<{
      Params: { id: string };
      Body: { nickname?: string; isDefault?: boolean; proximityEnabled?: boolean };
    }>('/api/mobile/identities/:id', { schema: { body: patchBody } }, async (request) => {
      const row = ownedIdentity(ctx, requirePlayer(ctx, request), request.params.id);
      const { nickname, isDefault, proximityEnabled } = request.body;
      if (nickname !== undefined) {
        if (row.is_verified) {
          throw fail(409, 'identity_verified', 'A verified identity keeps its name.');
        }
        row.nickname = validName(nickname);
      }
      if (isDefault === true) {
        ctx.db
          .prepare('UPDATE identities SET is_default = 0 WHERE owner_player_id = ?')
          .run(row.owner_player_id);
        row.is_default = 1;
      }
      if (proximityEnabled !== undefined) row.proximity_enabled = proximityEnabled ? 1 : 0;
      ctx.db
        .prepare(
          'UPDATE identities SET nickname = ?, is_default = ?, proximity_enabled = ? WHERE id = ?',
        )
        .run(row.nickname, row.is_default, row.proximity_enabled, row.id);
      return shown(row, false);
    });

    app.post<{ Params: { id: string }; Body: { bio: string | null } }>(
      '/api/mobile/identities/:id/bio',
      { schema: { body: bioBody } },
      async (request) => {
        const row = ownedIdentity(ctx, requirePlayer(ctx, request), request.params.id);
        const bio = request.body.bio === '' ? null : request.body.bio;
        ctx.db.prepare('UPDATE identities SET bio = ? WHERE id = ?').run(bio, row.id);
        return { bio };
      },
    );

    app.delete<{ Params: { id: string } }>('/api/mobile/identities/:id', async (request, reply) => {
      const row = ownedIdentity(ctx, requirePlayer(ctx, request), request.params.id);
      if (row.is_default) {
        throw fail(409, 'identity_default', 'The default identity cannot be deleted.');
      }
      if (row.is_verified) {
        throw fail(409, 'identity_verified', 'A verified identity cannot be deleted.');
      }
      endPeriods(ctx, row.id, null);
      ctx.db.prepare('DELETE FROM identity_grants WHERE identity_id = ?').run(row.id);
      ctx.db.prepare('DELETE FROM identities WHERE id = ?').run(row.id);
      return reply.code(204).send();
    });

    app.post<{ Params: { id: string } }>('/api/mobile/identities/:id/image', async (request) => {
      const playerId = requirePlayer(ctx, request);
      const row = ownedIdentity(ctx, playerId, request.params.id);
      row.image_url = await storePicture(ctx, playerId, request);
      ctx.db.prepare('UPDATE identities SET image_url = ? WHERE id = ?').run(row.image_url, row.id);
      return { imageUrl: row.image_url, nickname: row.nickname };
    });

    app.delete<{ Params: { id: string } }>('/api/mobile/identities/:id/image', async (request) => {
      const row = ownedIdentity(ctx, requirePlayer(ctx, request), request.params.id);
      ctx.db.prepare('UPDATE identities SET image_url = NULL WHERE id = ?').run(row.id);
      return { imageUrl: null };
    });

    accessRoutes(app, ctx, (playerId, id) => ownedIdentity(ctx, playerId, id).id);
  },
  testRoutes(app, ctx) {
    // Marks an identity verified, as the verification flow of the real service would.
    app.post<{ Body: { identityId: string; verified: boolean } }>(
      '/__test/identity-verified',
      jsonBody({ identityId: { type: 'string' }, verified: { type: 'boolean' } }, [
        'identityId',
        'verified',
      ]),
      async (request, reply) => {
        ctx.db
          .prepare('UPDATE identities SET is_verified = ? WHERE id = ?')
          .run(request.body.verified ? 1 : 0, request.body.identityId);
        return reply.code(204).send();
      },
    );
  },
};

const nicknameBody = {
  type: 'object',
  required: ['nickname'],
  properties: { nickname: { type: 'string', maxLength: 200 } },
} as const;

const patchBody = {
  type: 'object',
  properties: {
    nickname: { type: 'string', maxLength: 200 },
    isDefault: { type: 'boolean' },
    proximityEnabled: { type: 'boolean' },
  },
} as const;

const bioBody = {
  type: 'object',
  required: ['bio'],
  properties: { bio: { type: ['string', 'null'], maxLength: BIO_MAX_LENGTH } },
} as const;

function validName(nickname: string): string {
  const name = nickname.trim();
  if (name.length < IDENTITY_NAME_MIN || name.length > IDENTITY_NAME_MAX) {
    throw fail(
      400,
      'identity_name_invalid',
      `An identity's name has ${IDENTITY_NAME_MIN} to ${IDENTITY_NAME_MAX} characters.`,
    );
  }
  return name;
}

function shown(row: IdentityRow, shared: boolean) {
  return {
    id: row.id,
    nickname: row.nickname,
    imageUrl: row.image_url,
    isDefault: row.is_default === 1 && !shared,
    proximityEnabled: row.proximity_enabled === 1,
    ownerPlayerId: row.owner_player_id,
    shared,
    isVerified: row.is_verified === 1,
    bio: row.bio,
  };
}

function insertIdentity(
  ctx: EmulatorContext,
  playerId: string,
  nickname: string,
  isDefault: boolean,
): IdentityRow {
  const row: IdentityRow = {
    id: randomUUID(),
    owner_player_id: playerId,
    nickname,
    image_url: null,
    is_default: isDefault ? 1 : 0,
    proximity_enabled: 0,
    is_verified: 0,
    bio: null,
  };
  ctx.db
    .prepare(
      `INSERT INTO identities (id, owner_player_id, nickname, image_url, is_default,
         proximity_enabled, is_verified, bio, created_utc)
       VALUES (?, ?, ?, NULL, ?, 0, 0, NULL, ?)`,
    )
    .run(row.id, playerId, nickname, row.is_default, utc(ctx.clock.now()));
  return row;
}

// The identity a member shows where they picked none: their default one.
export function defaultIdentityId(ctx: EmulatorContext, playerId: string): string {
  ensureDefaultIdentity(ctx, playerId);
  return ctx.db
    .prepare(
      `SELECT id FROM identities WHERE owner_player_id = ?
       ORDER BY is_default DESC, created_utc, rowid LIMIT 1`,
    )
    .pluck()
    .get(playerId) as string;
}

function ensureDefaultIdentity(ctx: EmulatorContext, playerId: string): void {
  const any = ctx.db.prepare('SELECT 1 FROM identities WHERE owner_player_id = ?').get(playerId);
  if (any) return;
  const player = ctx.db.prepare('SELECT nickname FROM players WHERE id = ?').get(playerId) as
    { nickname: string } | undefined;
  insertIdentity(ctx, playerId, player?.nickname ?? 'Me', true);
}

function ownedIdentity(ctx: EmulatorContext, playerId: string, id: string): IdentityRow {
  const row = ctx.db.prepare('SELECT * FROM identities WHERE id = ?').get(id) as
    IdentityRow | undefined;
  if (!row || (row.owner_player_id !== playerId && !activeGrantFor(ctx, id, playerId))) {
    throw fail(404, 'identity_not_found', 'There is no such identity.');
  }
  if (row.owner_player_id !== playerId) {
    throw fail(403, 'identity_not_owned', 'Only the owner can change this identity.');
  }
  return row;
}

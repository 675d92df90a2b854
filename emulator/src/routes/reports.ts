// Members' reports of the member on the other side of a connection, for the moderation team.
// Tests read what arrived through /__test/reports; a reset empties that inbox.
import { randomUUID } from 'node:crypto';
import type { Area } from '../core/area.ts';
import { utc } from '../core/clock.ts';
import { fail } from '../core/errors.ts';
import { jsonBody } from '../core/schemas.ts';
import { requirePlayer } from './accounts.ts';
import { partyConnection } from './connections/store.ts';
import { idField, localeField, REPORT_REASONS } from './terms/fields.ts';
import { mayUseIdentity } from './terms/scopes.ts';

const REPORT_DETAILS_MAX = 2000;

interface ReportBody {
  connectionId: string;
  reporterIdentityId?: string | null;
  reason: (typeof REPORT_REASONS)[number];
  details?: string;
  potentiallyCriminal: boolean;
  blocked: boolean;
  locale: string;
  context: 'connection';
}

interface ReportRow {
  id: string;
  player_id: string;
  connection_id: string;
  reporter_identity_id: string | null;
  reason: string;
  details: string | null;
  potentially_criminal: number;
  blocked: number;
  locale: string;
  context: string;
  created_utc: string;
}

export const reports: Area = {
  name: 'reports',
  schema: [
    `CREATE TABLE reports (
       id TEXT PRIMARY KEY,
       player_id TEXT NOT NULL,
       connection_id TEXT NOT NULL,
       reporter_identity_id TEXT,
       reason TEXT NOT NULL,
       details TEXT,
       potentially_criminal INTEGER NOT NULL,
       blocked INTEGER NOT NULL,
       locale TEXT NOT NULL,
       context TEXT NOT NULL,
       created_utc TEXT NOT NULL
     );`,
  ],
  routes(app, ctx) {
    app.post<{ Body: ReportBody }>(
      '/api/mobile/reports',
      jsonBody(
        {
          connectionId: idField,
          reporterIdentityId: { ...idField, type: ['string', 'null'] },
          reason: { enum: REPORT_REASONS },
          details: { type: 'string', maxLength: REPORT_DETAILS_MAX },
          potentiallyCriminal: { type: 'boolean' },
          blocked: { type: 'boolean' },
          locale: localeField,
          context: { enum: ['connection'] },
        },
        ['connectionId', 'reason', 'potentiallyCriminal', 'blocked', 'locale', 'context'],
      ),
      async (request) => {
        const playerId = requirePlayer(ctx, request);
        const body = request.body;
        const connection = partyConnection(ctx, playerId, body.connectionId);
        const identityId = body.reporterIdentityId ?? null;
        if (identityId !== null && !mayUseIdentity(ctx, playerId, identityId)) {
          throw fail(403, 'identity_not_yours', 'You can only report as one of your identities.');
        }
        const id = randomUUID();
        ctx.db
          .prepare(
            `INSERT INTO reports (id, player_id, connection_id, reporter_identity_id, reason,
               details, potentially_criminal, blocked, locale, context, created_utc)
             VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
          )
          .run(
            id,
            playerId,
            connection.id,
            identityId,
            body.reason,
            body.details?.trim() || null,
            body.potentiallyCriminal ? 1 : 0,
            body.blocked ? 1 : 0,
            body.locale,
            body.context,
            utc(ctx.clock.now()),
          );
        return { id };
      },
    );
  },
  testRoutes(app, ctx) {
    app.get('/__test/reports', async () => {
      const rows = ctx.db
        .prepare('SELECT * FROM reports ORDER BY created_utc, rowid')
        .all() as ReportRow[];
      return rows.map((row) => ({
        id: row.id,
        playerId: row.player_id,
        connectionId: row.connection_id,
        reporterIdentityId: row.reporter_identity_id,
        reason: row.reason,
        details: row.details,
        potentiallyCriminal: row.potentially_criminal === 1,
        blocked: row.blocked === 1,
        locale: row.locale,
        context: row.context,
        createdUtc: row.created_utc,
      }));
    });
  },
  resetTest(ctx) {
    ctx.db.prepare('DELETE FROM reports').run();
  },
};

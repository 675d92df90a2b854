// Test controls: place a member somewhere as if their client had reported it, and read what a
// member sent.
import type { FastifyInstance } from 'fastify';
import type { EmulatorContext } from '../../core/area.ts';
import { jsonBody } from '../../core/schemas.ts';
import { requireMember } from '../connections/steps.ts';
import { defaultIdentityId } from '../identities.ts';
import { idField } from '../terms/fields.ts';
import { REPORT_FIELDS } from './fields.ts';
import { keepLog, logOf, logReport } from './log.ts';
import { isFindable } from './people.ts';
import { reportRecord, saveReport, type Report } from './store.ts';

interface PlaceBody extends Partial<Report> {
  playerId: string;
  latitude: number;
  longitude: number;
  ageMinutes?: number;
}

export function presenceTestRoutes(app: FastifyInstance, ctx: EmulatorContext): void {
  keepLog(ctx);

  app.post<{ Body: PlaceBody }>(
    '/__test/presence/place',
    jsonBody({ ...REPORT_FIELDS, playerId: idField, ageMinutes: { type: 'number', minimum: 0 } }, [
      'playerId',
      'latitude',
      'longitude',
    ]),
    async (request) => {
      const { playerId, ageMinutes = 0, ...fields } = request.body;
      requireMember(ctx, playerId);
      // A client reports only while presence is on; a member who had it off switches it on for
      // their default identity, as switching on from the app would.
      if (!isFindable(ctx, playerId)) {
        ctx.db
          .prepare('UPDATE identities SET proximity_enabled = 1 WHERE id = ?')
          .run(defaultIdentityId(ctx, playerId));
      }
      const report: Report = {
        latitude: fields.latitude,
        longitude: fields.longitude,
        accuracyMeters: fields.accuracyMeters ?? null,
        source: fields.source ?? 'Web',
        reason: fields.reason ?? 'open',
      };
      const at = new Date(ctx.clock.now().getTime() - ageMinutes * 60_000);
      const stored = saveReport(ctx, playerId, report, at);
      logReport(ctx, stored);
      return reportRecord(stored);
    },
  );

  app.get<{ Querystring: { playerId?: string } }>('/__test/presence/log', async (request) => {
    const playerId = request.query.playerId ?? '';
    requireMember(ctx, playerId);
    return logOf(ctx, playerId);
  });
}

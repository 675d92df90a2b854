// Presence: a member's latest reported position (never a history), the people they know who are
// around, their own rough area, and where others let them see them.
import type { Area } from '../core/area.ts';
import { utc } from '../core/clock.ts';
import { jsonBody } from '../core/schemas.ts';
import { requirePlayer } from './accounts.ts';
import { REPORT_FIELDS } from './presence/fields.ts';
import { blockAround, cellOf } from './presence/geo.ts';
import { keepLog, logDelete, logReport } from './presence/log.ts';
import { nearbyPeople } from './presence/nearby.ts';
import { sharedLocations } from './presence/shared.ts';
import {
  PRESENCE_SCHEMA,
  currentReport,
  forgetReport,
  reportRecord,
  saveReport,
  type Report,
} from './presence/store.ts';
import { presenceTestRoutes } from './presence/testRoutes.ts';

const BASE = '/api/mobile/presence';

export const presence: Area = {
  name: 'presence',
  schema: PRESENCE_SCHEMA,
  routes(app, ctx) {
    app.post<{ Body: Report }>(
      BASE,
      jsonBody(REPORT_FIELDS, ['latitude', 'longitude', 'accuracyMeters', 'source', 'reason']),
      async (request) => {
        const playerId = requirePlayer(ctx, request);
        const { latitude, longitude, accuracyMeters, source, reason } = request.body;
        const report = { latitude, longitude, accuracyMeters, source, reason };
        const stored = saveReport(ctx, playerId, report, ctx.clock.now());
        logReport(ctx, stored);
        return reportRecord(stored);
      },
    );

    app.delete(BASE, async (request, reply) => {
      const playerId = requirePlayer(ctx, request);
      forgetReport(ctx, playerId);
      logDelete(ctx, playerId, utc(ctx.clock.now()));
      return reply.code(204).send();
    });

    app.get(`${BASE}/nearby`, async (request) => nearbyPeople(ctx, requirePlayer(ctx, request)));

    app.get(`${BASE}/me`, async (request) => {
      const report = currentReport(ctx, requirePlayer(ctx, request));
      if (report === null) return { active: false };
      return { active: true, cell: cellOf(report), around: blockAround(report) };
    });

    app.get(`${BASE}/shared`, async (request) => sharedLocations(ctx, requirePlayer(ctx, request)));
  },
  testRoutes: presenceTestRoutes,
  resetTest: keepLog,
};

// POST /api/mobile/ping: the client announces its device id once at start and reads the
// service's build from the answer's `backend`.
import type { Area } from '../core/area.ts';
import { utc, utcWithoutZone } from '../core/clock.ts';
import { backendBuildOf } from './compatibility.ts';
import { jsonBody } from '../core/schemas.ts';

export const ping: Area = {
  name: 'ping',
  schema: [
    `CREATE TABLE devices (
       id TEXT PRIMARY KEY,
       first_seen_utc TEXT NOT NULL,
       last_seen_utc TEXT NOT NULL,
       pings INTEGER NOT NULL
     );`,
  ],
  routes(app, ctx) {
    const seen = ctx.db.prepare(
      `INSERT INTO devices (id, first_seen_utc, last_seen_utc, pings) VALUES (?, ?, ?, 1)
       ON CONFLICT (id) DO UPDATE SET last_seen_utc = excluded.last_seen_utc, pings = pings + 1`,
    );
    app.post<{ Body: { deviceId: string } }>(
      '/api/mobile/ping',
      jsonBody({ deviceId: { type: 'string', minLength: 1, maxLength: 200 } }, ['deviceId']),
      async (request) => {
        const now = ctx.clock.now();
        seen.run(request.body.deviceId, utc(now), utc(now));
        return { backend: backendBuildOf(ctx), serverUtc: utcWithoutZone(now) };
      },
    );
  },
};

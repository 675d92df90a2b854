// App sessions: one stretch of use of the client, opened at sign-in and whenever the page shows,
// kept alive by heartbeats, closed when the page hides. Each member has one bond that the client
// reports growth to and adopts at every opening.
import { randomUUID } from 'node:crypto';
import type { Area, EmulatorContext } from '../core/area.ts';
import { utcWithoutZone } from '../core/clock.ts';
import { fail } from '../core/errors.ts';
import { requirePlayer } from './accounts.ts';
import { backendBuildOf } from './compatibility.ts';
import { jsonBody } from '../core/schemas.ts';

const BOND_DEFAULT = 1;
const BOND_MAX = 1.5;
// The client beats every minute; a session silent for three beats has been left behind.
export const SILENCE_LIMIT_MS = 3 * 60_000;

interface SessionRow {
  id: string;
  player_id: string;
  started_utc: string;
  last_seen_utc: string | null;
  ended_utc: string | null;
}

const sessionIdBody = {
  body: {
    type: 'object',
    required: ['sessionId'],
    properties: { sessionId: { type: 'string', minLength: 1, maxLength: 100 } },
  },
};

export const appSessions: Area = {
  name: 'appSessions',
  schema: [
    `CREATE TABLE app_sessions (
       id TEXT PRIMARY KEY,
       player_id TEXT NOT NULL,
       started_utc TEXT NOT NULL,
       last_seen_utc TEXT,
       ended_utc TEXT,
       details TEXT NOT NULL
     );
     CREATE TABLE bonds (
       player_id TEXT PRIMARY KEY,
       bond REAL NOT NULL
     );`,
  ],
  routes(app, ctx) {
    app.post<{ Body: Record<string, unknown> }>(
      '/api/mobile/sessions/open',
      { schema: { body: { type: 'object' } } },
      async (request) => {
        const playerId = requirePlayer(ctx, request);
        const id = randomUUID();
        ctx.db
          .prepare(
            `INSERT INTO app_sessions (id, player_id, started_utc, details) VALUES (?, ?, ?, ?)`,
          )
          .run(id, playerId, ctx.clock.now().toISOString(), JSON.stringify(request.body ?? {}));
        return recordOf(ctx, sessionOf(ctx, playerId, id)!);
      },
    );

    app.post<{ Body: { sessionId: string } }>(
      '/api/mobile/sessions/heartbeat',
      { schema: sessionIdBody },
      async (request) => {
        const playerId = requirePlayer(ctx, request);
        const session = liveSession(ctx, playerId, request.body.sessionId);
        ctx.db
          .prepare('UPDATE app_sessions SET last_seen_utc = ? WHERE id = ?')
          .run(ctx.clock.now().toISOString(), session.id);
        return { ok: true };
      },
    );

    app.post<{ Body: { value: number } }>(
      '/api/mobile/sessions/bond',
      jsonBody({ value: { type: 'number', minimum: 0, maximum: BOND_MAX } }, ['value']),
      async (request) => {
        const playerId = requirePlayer(ctx, request);
        ctx.db
          .prepare(
            `INSERT INTO bonds (player_id, bond) VALUES (?, ?)
             ON CONFLICT (player_id) DO UPDATE SET bond = excluded.bond`,
          )
          .run(playerId, request.body.value);
        return { bond: bondOf(ctx, playerId) };
      },
    );

    app.post<{ Body: { sessionId: string } }>(
      '/api/mobile/sessions/close',
      { schema: sessionIdBody },
      async (request) => {
        const playerId = requirePlayer(ctx, request);
        const session = sessionOf(ctx, playerId, request.body.sessionId);
        if (!session) throw fail(404, 'session_not_found', 'There is no such session.');
        if (!session.ended_utc) {
          ctx.db
            .prepare('UPDATE app_sessions SET ended_utc = ? WHERE id = ?')
            .run(ctx.clock.now().toISOString(), session.id);
        }
        return recordOf(ctx, sessionOf(ctx, playerId, session.id)!);
      },
    );
  },
  testRoutes(app, ctx) {
    // The service ends a session on its own, as it does after a long silence.
    app.post<{ Body: { sessionId: string } }>(
      '/__test/sessions/end',
      { schema: sessionIdBody },
      async (request) => {
        ctx.db
          .prepare('UPDATE app_sessions SET ended_utc = ? WHERE id = ? AND ended_utc IS NULL')
          .run(ctx.clock.now().toISOString(), request.body.sessionId);
        return { ok: true };
      },
    );
  },
};

function sessionOf(ctx: EmulatorContext, playerId: string, id: string): SessionRow | undefined {
  return ctx.db
    .prepare(
      `SELECT id, player_id, started_utc, last_seen_utc, ended_utc FROM app_sessions
       WHERE id = ? AND player_id = ?`,
    )
    .get(id, playerId) as SessionRow | undefined;
}

// A session this member does not have (another member's, or one opened elsewhere before a reset)
// counts as ended too, so the client simply opens a fresh one. One that fell silent ends here.
function liveSession(ctx: EmulatorContext, playerId: string, id: string): SessionRow {
  const session = sessionOf(ctx, playerId, id);
  if (session && !session.ended_utc) {
    const heardAt = Date.parse(session.last_seen_utc ?? session.started_utc);
    if (ctx.clock.now().getTime() - heardAt <= SILENCE_LIMIT_MS) return session;
    ctx.db
      .prepare('UPDATE app_sessions SET ended_utc = ? WHERE id = ?')
      .run(new Date(heardAt + SILENCE_LIMIT_MS).toISOString(), session.id);
  }
  throw fail(409, 'session_ended', 'This session has ended; open a new one.');
}

function bondOf(ctx: EmulatorContext, playerId: string): number {
  const row = ctx.db.prepare('SELECT bond FROM bonds WHERE player_id = ?').get(playerId) as
    { bond: number } | undefined;
  return row?.bond ?? BOND_DEFAULT;
}

function recordOf(ctx: EmulatorContext, row: SessionRow) {
  const instant = (text: string | null) => (text ? utcWithoutZone(new Date(text)) : null);
  return {
    id: row.id,
    startedUtc: instant(row.started_utc),
    lastSeenUtc: instant(row.last_seen_utc),
    endedUtc: instant(row.ended_utc),
    backend: backendBuildOf(ctx),
    bond: bondOf(ctx, row.player_id),
  };
}

// Connections between two members' accounts: asked for by one, accepted by the other. Members
// cannot ask yet; tests link two members through /__test/connections/link.
import { randomUUID } from 'node:crypto';
import type { Area, EmulatorContext } from '../core/area.ts';
import { utc } from '../core/clock.ts';
import { fail } from '../core/errors.ts';
import { jsonBody } from '../core/schemas.ts';

export type ConnectionStatus = 'Pending' | 'Accepted';

export const connections: Area = {
  name: 'connections',
  schema: [
    `CREATE TABLE connections (
       id TEXT PRIMARY KEY,
       player_a TEXT NOT NULL,
       player_b TEXT NOT NULL,
       status TEXT NOT NULL,
       requested_utc TEXT NOT NULL,
       accepted_utc TEXT
     );
     CREATE UNIQUE INDEX connections_pair ON connections (player_a, player_b);
     CREATE INDEX connections_b ON connections (player_b);`,
  ],
  routes() {},
  testRoutes(app, ctx) {
    const playerField = { type: 'string', minLength: 1, maxLength: 200 };
    app.post<{ Body: { playerA: string; playerB: string } }>(
      '/__test/connections/link',
      jsonBody({ playerA: playerField, playerB: playerField }, ['playerA', 'playerB']),
      async (request) => {
        const { playerA, playerB } = request.body;
        if (playerA === playerB) {
          throw fail(400, 'same_player', 'A member cannot connect with themselves.');
        }
        return { id: storeConnection(ctx, playerA, playerB, 'Accepted') };
      },
    );
  },
};

// Records the connection of two members (asked for by `from`), or moves theirs to `status`.
export function storeConnection(
  ctx: EmulatorContext,
  from: string,
  to: string,
  status: ConnectionStatus,
): string {
  const now = utc(ctx.clock.now());
  const acceptedUtc = status === 'Accepted' ? now : null;
  const existing = ctx.db
    .prepare(
      `SELECT id FROM connections
       WHERE (player_a = ? AND player_b = ?) OR (player_a = ? AND player_b = ?)`,
    )
    .pluck()
    .get(from, to, to, from) as string | undefined;
  if (existing !== undefined) {
    ctx.db
      .prepare('UPDATE connections SET status = ?, accepted_utc = ? WHERE id = ?')
      .run(status, acceptedUtc, existing);
    return existing;
  }
  const id = randomUUID();
  ctx.db
    .prepare(
      `INSERT INTO connections (id, player_a, player_b, status, requested_utc, accepted_utc)
       VALUES (?, ?, ?, ?, ?, ?)`,
    )
    .run(id, from, to, status, now, acceptedUtc);
  return id;
}

// The members a member is connected with, once both sides agreed.
export function acceptedPartners(ctx: EmulatorContext, playerId: string): string[] {
  return ctx.db
    .prepare(
      `SELECT player_b FROM connections WHERE player_a = ? AND status = 'Accepted'
       UNION SELECT player_a FROM connections WHERE player_b = ? AND status = 'Accepted'`,
    )
    .pluck()
    .all(playerId, playerId) as string[];
}

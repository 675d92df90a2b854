// Which identities met at each step of a connection: one tag per side, sharing the step's event
// id. Names are read live, so a deleted identity leaves its tags nameless.
import { randomUUID } from 'node:crypto';
import type { EmulatorContext } from '../../core/area.ts';
import { utcWithoutZone } from '../../core/clock.ts';

export interface Side {
  playerId: string;
  identityId: string;
}

interface TagRow {
  connection_event_id: string;
  player_id: string;
  identity_id: string;
  tagged_utc: string;
  nickname: string | null;
}

export function tagStep(ctx: EmulatorContext, connectionId: string, sides: Side[], now: string) {
  const eventId = randomUUID();
  const insert = ctx.db.prepare(
    `INSERT INTO connection_tags (connection_event_id, connection_id, player_id, identity_id,
       tagged_utc) VALUES (?, ?, ?, ?, ?)`,
  );
  for (const side of sides) insert.run(eventId, connectionId, side.playerId, side.identityId, now);
}

export function tagsOf(ctx: EmulatorContext, connectionId: string) {
  const rows = ctx.db
    .prepare(
      `SELECT t.*, i.nickname FROM connection_tags t LEFT JOIN identities i ON i.id = t.identity_id
       WHERE t.connection_id = ? ORDER BY t.tagged_utc, t.rowid`,
    )
    .all(connectionId) as TagRow[];
  return rows.map((row) => ({
    connectionEventId: row.connection_event_id,
    playerId: row.player_id,
    identityId: row.identity_id,
    identityName: row.nickname,
    // The real service leaves the zone out here; the client adds it.
    taggedAt: utcWithoutZone(new Date(row.tagged_utc)),
  }));
}

// The identities a member showed in this connection that still exist, the latest first.
export function identitiesUsedBy(ctx: EmulatorContext, connectionId: string, playerId: string) {
  return ctx.db
    .prepare(
      `SELECT t.identity_id FROM connection_tags t JOIN identities i ON i.id = t.identity_id
       WHERE t.connection_id = ? AND t.player_id = ?
       GROUP BY t.identity_id ORDER BY MAX(t.tagged_utc) DESC, MAX(t.rowid) DESC`,
    )
    .pluck()
    .all(connectionId, playerId) as string[];
}

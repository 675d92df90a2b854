// The connection tables: one row per pair of members (player_a asked), one side row per member
// for what only that member chose (a block, sharing, notify levels, how they see the other), and
// the identity tags of every step.
import { randomUUID } from 'node:crypto';
import type { EmulatorContext } from '../../core/area.ts';
import { fail } from '../../core/errors.ts';

export const CONNECTION_STATUSES = ['Pending', 'Accepted', 'Blocked'] as const;
export type ConnectionStatus = (typeof CONNECTION_STATUSES)[number];

export const CONNECTIONS_SCHEMA = [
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
  // A null notify level or presented mode is the default of the day, decided in code.
  `ALTER TABLE connections ADD COLUMN updated_utc TEXT;
   UPDATE connections SET updated_utc = COALESCE(accepted_utc, requested_utc);
   CREATE TABLE connection_sides (
     connection_id TEXT NOT NULL,
     player_id TEXT NOT NULL,
     blocked INTEGER NOT NULL DEFAULT 0,
     location TEXT NOT NULL DEFAULT 'None',
     location_any_identity INTEGER NOT NULL DEFAULT 0,
     sharing_identity_id TEXT,
     sharing_requested_utc TEXT,
     notify_location_requests TEXT,
     notify_messages TEXT,
     notify_calls TEXT,
     notify_meet_requests TEXT,
     presented_mode TEXT,
     presented_identity_id TEXT,
     PRIMARY KEY (connection_id, player_id)
   );
   CREATE INDEX connection_sides_player ON connection_sides (player_id);
   INSERT INTO connection_sides (connection_id, player_id)
     SELECT id, player_a FROM connections UNION ALL SELECT id, player_b FROM connections;
   CREATE TABLE connection_tags (
     connection_event_id TEXT NOT NULL,
     connection_id TEXT NOT NULL,
     player_id TEXT NOT NULL,
     identity_id TEXT NOT NULL,
     tagged_utc TEXT NOT NULL
   );
   CREATE INDEX connection_tags_connection ON connection_tags (connection_id);`,
];

export interface ConnectionRow {
  id: string;
  player_a: string;
  player_b: string;
  status: ConnectionStatus;
  requested_utc: string;
  updated_utc: string;
}

export interface SideRow {
  blocked: number;
  location: string;
  location_any_identity: number;
  sharing_identity_id: string | null;
  sharing_requested_utc: string | null;
  notify_location_requests: string | null;
  notify_messages: string | null;
  notify_calls: string | null;
  notify_meet_requests: string | null;
  presented_mode: string | null;
  presented_identity_id: string | null;
}

export const otherParty = (row: ConnectionRow, playerId: string) =>
  row.player_a === playerId ? row.player_b : row.player_a;

// A connection the player is part of; anybody else's is not there for them.
export function partyConnection(ctx: EmulatorContext, playerId: string, id: string) {
  const row = ctx.db
    .prepare('SELECT * FROM connections WHERE id = ? AND (player_a = ? OR player_b = ?)')
    .get(id, playerId, playerId) as ConnectionRow | undefined;
  if (!row) throw fail(404, 'connection_not_found', 'There is no such connection.');
  return row;
}

export function connectionBetween(ctx: EmulatorContext, one: string, other: string) {
  return ctx.db
    .prepare(
      `SELECT * FROM connections
       WHERE (player_a = ? AND player_b = ?) OR (player_a = ? AND player_b = ?)`,
    )
    .get(one, other, other, one) as ConnectionRow | undefined;
}

export function sideOf(ctx: EmulatorContext, connectionId: string, playerId: string): SideRow {
  return ctx.db
    .prepare('SELECT * FROM connection_sides WHERE connection_id = ? AND player_id = ?')
    .get(connectionId, playerId) as SideRow;
}

// Sets columns of one member's side; `columns` are names written in code, never input.
export function updateSide(
  ctx: EmulatorContext,
  connectionId: string,
  playerId: string,
  columns: Record<string, string | number | null>,
): void {
  const names = Object.keys(columns);
  ctx.db
    .prepare(
      `UPDATE connection_sides SET ${names.map((name) => `${name} = ?`).join(', ')}
       WHERE connection_id = ? AND player_id = ?`,
    )
    .run(...Object.values(columns), connectionId, playerId);
}

export function insertConnection(ctx: EmulatorContext, from: string, to: string, now: string) {
  const id = randomUUID();
  ctx.db
    .prepare(
      `INSERT INTO connections (id, player_a, player_b, status, requested_utc, updated_utc)
       VALUES (?, ?, ?, 'Pending', ?, ?)`,
    )
    .run(id, from, to, now, now);
  const side = ctx.db.prepare(
    'INSERT INTO connection_sides (connection_id, player_id) VALUES (?, ?)',
  );
  side.run(id, from);
  side.run(id, to);
  return id;
}

export function deleteConnection(ctx: EmulatorContext, id: string): void {
  for (const table of ['connection_tags', 'connection_sides']) {
    ctx.db.prepare(`DELETE FROM ${table} WHERE connection_id = ?`).run(id);
  }
  ctx.db.prepare('DELETE FROM connections WHERE id = ?').run(id);
}

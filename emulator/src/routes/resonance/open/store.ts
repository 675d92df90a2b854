// Resonances between two members. Each row is stored once per pair, its two sides named by player
// id order ("low" the smaller id, "high" the other), so that both members read the same row and the
// low and high sides of a reveal stay fixed for the pair.
import { randomUUID } from 'node:crypto';
import type { EmulatorContext } from '../../../core/area.ts';
import { fail } from '../../../core/errors.ts';
import type { Match } from './matches.ts';

export const OPEN_RESONANCE_SCHEMA = `
  CREATE TABLE resonances (
    id TEXT PRIMARY KEY,
    kind TEXT NOT NULL,
    player_low TEXT NOT NULL,
    player_high TEXT NOT NULL,
    identity_low TEXT NOT NULL,
    identity_high TEXT NOT NULL,
    context_kind TEXT NOT NULL,
    context_name TEXT,
    strength INTEGER NOT NULL,
    matches TEXT NOT NULL,
    signature TEXT NOT NULL,
    state TEXT NOT NULL,
    answer_low TEXT,
    answer_high TEXT,
    answered_as_low TEXT,
    answered_as_high TEXT,
    asked_low INTEGER NOT NULL DEFAULT 0,
    asked_high INTEGER NOT NULL DEFAULT 0,
    connection_id TEXT,
    computed_utc TEXT NOT NULL,
    expires_utc TEXT
  );
  CREATE INDEX resonances_pair ON resonances (player_low, player_high);`;

// "Found": raised by overlap. "Connection": a comparison asked for by connected members.
export type ResonanceKind = 'Found' | 'Connection';
export type PairSide = 'low' | 'high';

export const OPEN = 'Open';
export const CONNECTED = 'Connected';
export const DECLINED = 'Declined';
export const EXPIRED = 'Expired';

export interface ResonanceRow {
  id: string;
  kind: ResonanceKind;
  player_low: string;
  player_high: string;
  identity_low: string;
  identity_high: string;
  context_kind: string;
  context_name: string | null;
  strength: number;
  matches: string; // JSON of Match[]
  signature: string;
  state: string;
  answer_low: 'Yes' | 'No' | null;
  answer_high: 'Yes' | 'No' | null;
  answered_as_low: string | null; // JSON list of identity ids
  answered_as_high: string | null;
  asked_low: number;
  asked_high: number;
  connection_id: string | null;
  computed_utc: string;
  expires_utc: string | null;
}

export interface NewResonance {
  kind: ResonanceKind;
  pair: Record<PairSide, { playerId: string; identityId: string }>;
  contextKind: string;
  contextName: string | null;
  strength: number;
  matches: Match[];
  signature: string;
  state: string;
  connectionId: string | null;
  computedUtc: string;
  expiresUtc: string | null;
}

export const pairOf = (one: string, other: string): [string, string] =>
  one < other ? [one, other] : [other, one];

export const sideOf = (row: ResonanceRow, playerId: string): PairSide =>
  row.player_low === playerId ? 'low' : 'high';

export const otherSide = (side: PairSide): PairSide => (side === 'low' ? 'high' : 'low');

export const playerOn = (row: ResonanceRow, side: PairSide) =>
  side === 'low' ? row.player_low : row.player_high;

export const matchesOf = (row: ResonanceRow): Match[] => JSON.parse(row.matches) as Match[];

// The state as of now: an open resonance past its end reads closed.
export function stateOf(ctx: EmulatorContext, row: ResonanceRow): string {
  const expired = row.expires_utc !== null && ctx.clock.now() >= new Date(row.expires_utc);
  return row.state === OPEN && expired ? EXPIRED : row.state;
}

export function insertResonance(ctx: EmulatorContext, fields: NewResonance): ResonanceRow {
  const id = randomUUID();
  ctx.db
    .prepare(
      `INSERT INTO resonances (id, kind, player_low, player_high, identity_low, identity_high,
         context_kind, context_name, strength, matches, signature, state, connection_id,
         computed_utc, expires_utc)
       VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
    )
    .run(
      id,
      fields.kind,
      fields.pair.low.playerId,
      fields.pair.high.playerId,
      fields.pair.low.identityId,
      fields.pair.high.identityId,
      fields.contextKind,
      fields.contextName,
      fields.strength,
      JSON.stringify(fields.matches),
      fields.signature,
      fields.state,
      fields.connectionId,
      fields.computedUtc,
      fields.expiresUtc,
    );
  return findResonance(ctx, id)!;
}

function findResonance(ctx: EmulatorContext, id: string): ResonanceRow | undefined {
  return ctx.db.prepare('SELECT * FROM resonances WHERE id = ?').get(id) as
    ResonanceRow | undefined;
}

// One of the member's own resonances; anybody else's is not there for them.
export function partyResonance(ctx: EmulatorContext, playerId: string, id: string): ResonanceRow {
  const row = findResonance(ctx, id);
  if (!row || (row.player_low !== playerId && row.player_high !== playerId)) {
    throw fail(404, 'resonance_not_found', 'There is no such resonance.');
  }
  return row;
}

// Sets columns of a resonance; `columns` are names written in code, never input.
export function updateResonance(
  ctx: EmulatorContext,
  id: string,
  columns: Record<string, string | number | null>,
): ResonanceRow {
  const names = Object.keys(columns);
  ctx.db
    .prepare(`UPDATE resonances SET ${names.map((name) => `${name} = ?`).join(', ')} WHERE id = ?`)
    .run(...Object.values(columns), id);
  return findResonance(ctx, id)!;
}

// Every resonance of a pair, the newest first.
export function pairResonances(ctx: EmulatorContext, one: string, other: string): ResonanceRow[] {
  return ctx.db
    .prepare(
      `SELECT * FROM resonances WHERE player_low = ? AND player_high = ?
       ORDER BY computed_utc DESC, rowid DESC`,
    )
    .all(...pairOf(one, other)) as ResonanceRow[];
}

export function comparisonOf(ctx: EmulatorContext, connectionId: string) {
  return ctx.db
    .prepare(
      `SELECT * FROM resonances WHERE kind = 'Connection' AND connection_id = ?
       ORDER BY computed_utc DESC, rowid DESC LIMIT 1`,
    )
    .get(connectionId) as ResonanceRow | undefined;
}

export function memberResonances(ctx: EmulatorContext, playerId: string): ResonanceRow[] {
  return ctx.db
    .prepare(
      `SELECT * FROM resonances WHERE player_low = ? OR player_high = ?
       ORDER BY computed_utc DESC, id DESC`,
    )
    .all(playerId, playerId) as ResonanceRow[];
}

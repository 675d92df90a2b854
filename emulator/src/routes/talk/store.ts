// The talk tables: one row per session (the columns lists are queried by, the rest of the record as
// JSON) and one row per participant.
import { randomUUID } from 'node:crypto';
import type { EmulatorContext } from '../../core/area.ts';
import { fail } from '../../core/errors.ts';

export const TALK_SCHEMA = [
  `CREATE TABLE talk_sessions (
     id TEXT PRIMARY KEY,
     target_kind TEXT NOT NULL,
     target_id TEXT NOT NULL,
     started_utc TEXT NOT NULL,
     ended_utc TEXT,
     last_active_utc TEXT NOT NULL,
     details TEXT NOT NULL
   );
   CREATE INDEX talk_sessions_target ON talk_sessions (target_kind, target_id, ended_utc);
   CREATE TABLE talk_participants (
     session_id TEXT NOT NULL,
     player_id TEXT NOT NULL,
     identity_id TEXT NOT NULL,
     mode TEXT NOT NULL,
     modes_used TEXT NOT NULL,
     talk_seconds INTEGER NOT NULL,
     consented INTEGER NOT NULL,
     joined_utc TEXT NOT NULL,
     left_utc TEXT,
     PRIMARY KEY (session_id, player_id)
   );
   CREATE INDEX talk_participants_player ON talk_participants (player_id);`,
];

export const TARGET_KINDS = ['Connection', 'Circle', 'Introduction'] as const;
export type TargetKind = (typeof TARGET_KINDS)[number];
export const MODES = ['Text', 'VideoOff', 'VideoOn', 'RealLife', 'Voice', 'Video'] as const;
export type Mode = (typeof MODES)[number];

export const isSpoken = (mode: string) => ['VideoOff', 'VideoOn', 'Voice', 'Video'].includes(mode);
export const isVideo = (mode: string) => mode === 'VideoOn' || mode === 'Video';

export interface Recording {
  id: string;
  mode: string;
  startedUtc: string;
  endedUtc: string | null;
}

export interface Mute {
  id: string;
  playerId: string;
  byPlayerId: string;
  forEveryone: boolean;
}

export interface RealLife {
  startedUtc: string;
  endedUtc: string | null;
  lastEvidenceUtc: string;
}

export interface SessionDetails {
  name: string | null;
  language: string | null;
  modesUsed: string[];
  translations: string[];
  summary: string | null;
  summaryUtc: string | null;
  selectedTranscript: string | null;
  transcriptionStoppedUtc: string | null;
  recordings: Recording[];
  mutes: Mute[];
  realLife: RealLife | null;
  deletedUtc: string | null;
}

export interface SessionRow {
  id: string;
  target_kind: TargetKind;
  target_id: string;
  started_utc: string;
  ended_utc: string | null;
  last_active_utc: string;
  details: SessionDetails;
}

export interface ParticipantRow {
  session_id: string;
  player_id: string;
  identity_id: string;
  mode: string;
  modes_used: string[];
  talk_seconds: number;
  consented: number;
  joined_utc: string;
  left_utc: string | null;
}

type Stored<T, K extends keyof T> = Omit<T, K> & { [key in K]: string };

const readSession = (row: Stored<SessionRow, 'details'>): SessionRow => ({
  ...row,
  details: JSON.parse(row.details) as SessionDetails,
});

const readParticipant = (row: Stored<ParticipantRow, 'modes_used'>): ParticipantRow => ({
  ...row,
  modes_used: JSON.parse(row.modes_used) as string[],
});

export function findSession(ctx: EmulatorContext, id: string): SessionRow | undefined {
  const row = ctx.db.prepare('SELECT * FROM talk_sessions WHERE id = ?').get(id) as never;
  return row ? readSession(row) : undefined;
}

export function storedSession(ctx: EmulatorContext, id: string): SessionRow {
  const row = findSession(ctx, id);
  if (!row) throw fail(404, 'talk_session_not_found', 'There is no such conversation.');
  return row;
}

export function liveSessionOf(ctx: EmulatorContext, kind: string, targetId: string) {
  const row = ctx.db
    .prepare(
      `SELECT * FROM talk_sessions WHERE target_kind = ? AND target_id = ? AND ended_utc IS NULL`,
    )
    .get(kind, targetId) as never;
  return row ? readSession(row) : undefined;
}

export function liveSessions(ctx: EmulatorContext): SessionRow[] {
  const rows = ctx.db.prepare('SELECT * FROM talk_sessions WHERE ended_utc IS NULL').all();
  return (rows as never[]).map(readSession);
}

// The sessions a player took part in, newest first.
export function sessionsOfPlayer(ctx: EmulatorContext, playerId: string): SessionRow[] {
  const rows = ctx.db
    .prepare(
      `SELECT s.* FROM talk_sessions s JOIN talk_participants p ON p.session_id = s.id
       WHERE p.player_id = ? ORDER BY s.started_utc DESC, s.id DESC`,
    )
    .all(playerId);
  return (rows as never[]).map(readSession);
}

export function insertSession(
  ctx: EmulatorContext,
  kind: TargetKind,
  targetId: string,
  now: string,
  language: string | null,
): SessionRow {
  const row: SessionRow = {
    id: randomUUID(),
    target_kind: kind,
    target_id: targetId,
    started_utc: now,
    ended_utc: null,
    last_active_utc: now,
    details: {
      name: null,
      language,
      modesUsed: [],
      translations: [],
      summary: null,
      summaryUtc: null,
      selectedTranscript: null,
      transcriptionStoppedUtc: null,
      recordings: [],
      mutes: [],
      realLife: null,
      deletedUtc: null,
    },
  };
  ctx.db
    .prepare(
      `INSERT INTO talk_sessions (id, target_kind, target_id, started_utc, ended_utc,
         last_active_utc, details) VALUES (?, ?, ?, ?, NULL, ?, ?)`,
    )
    .run(row.id, kind, targetId, now, now, JSON.stringify(row.details));
  return row;
}

export function saveSession(ctx: EmulatorContext, row: SessionRow): void {
  ctx.db
    .prepare(
      'UPDATE talk_sessions SET ended_utc = ?, last_active_utc = ?, details = ? WHERE id = ?',
    )
    .run(row.ended_utc, row.last_active_utc, JSON.stringify(row.details), row.id);
}

export function participantsOf(ctx: EmulatorContext, sessionId: string): ParticipantRow[] {
  const rows = ctx.db
    .prepare('SELECT * FROM talk_participants WHERE session_id = ? ORDER BY joined_utc, player_id')
    .all(sessionId);
  return (rows as never[]).map(readParticipant);
}

export function participantOf(ctx: EmulatorContext, sessionId: string, playerId: string) {
  const row = ctx.db
    .prepare('SELECT * FROM talk_participants WHERE session_id = ? AND player_id = ?')
    .get(sessionId, playerId) as never;
  return row ? readParticipant(row) : undefined;
}

export function saveParticipant(ctx: EmulatorContext, row: ParticipantRow): void {
  ctx.db
    .prepare(
      `INSERT INTO talk_participants (session_id, player_id, identity_id, mode, modes_used,
         talk_seconds, consented, joined_utc, left_utc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)
       ON CONFLICT (session_id, player_id) DO UPDATE SET identity_id = excluded.identity_id,
         mode = excluded.mode, modes_used = excluded.modes_used,
         talk_seconds = excluded.talk_seconds, consented = excluded.consented,
         left_utc = excluded.left_utc`,
    )
    .run(
      row.session_id,
      row.player_id,
      row.identity_id,
      row.mode,
      JSON.stringify(row.modes_used),
      row.talk_seconds,
      row.consented,
      row.joined_utc,
      row.left_utc,
    );
}

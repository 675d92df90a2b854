// A talk session as one participant reads it, translated when asked.
import type { EmulatorContext } from '../../core/area.ts';
import { canManage } from '../circles/rights.ts';
import { findCircle } from '../circles/store.ts';
import { shownIdentity } from '../connections/presented.ts';
import type { ConnectionRow } from '../connections/store.ts';
import { selectedSource, transcriptLines, transcriptsOf, translated } from './content.ts';
import { participantsOf, type Recording, type SessionRow } from './store.ts';
import { directory, nicknameOf } from './targets.ts';

const seconds = (from: string, to: string) =>
  Math.max(0, Math.round((Date.parse(to) - Date.parse(from)) / 1000));

function targetView(ctx: EmulatorContext, row: SessionRow, viewer: string) {
  if (row.target_kind === 'Circle') {
    const circle = findCircle(ctx, row.target_id);
    return {
      name: circle?.name ?? 'Circle',
      canManage: circle ? canManage(ctx, circle, viewer) : false,
    };
  }
  const connection = ctx.db.prepare('SELECT * FROM connections WHERE id = ?').get(row.target_id) as
    ConnectionRow | undefined;
  return {
    name: connection ? shownIdentity(ctx, connection, viewer).nickname : 'Member',
    canManage: false,
  };
}

function recordingView(row: SessionRow, recording: Recording, base: string) {
  const kept = recording.endedUtc !== null && row.details.deletedUtc === null;
  return {
    id: recording.id,
    mode: recording.mode,
    url: kept ? `${base}/media/talk/${row.id}/${recording.id}.wav` : null,
    startedUtc: recording.startedUtc,
    durationSeconds: recording.endedUtc ? seconds(recording.startedUtc, recording.endedUtc) : 0,
  };
}

export interface RecordOptions {
  // Where recordings are served, e.g. http://127.0.0.1:8787.
  base: string;
  language?: string | null;
}

export function sessionRecord(
  ctx: EmulatorContext,
  row: SessionRow,
  viewer: string,
  options: RecordOptions,
) {
  const d = row.details;
  const language = options.language ?? null;
  const say = (text: string) => (language ? translated(language, text) : text);
  const participants = participantsOf(ctx, row.id);
  const deleted = d.deletedUtc !== null;
  const lines =
    row.ended_utc === null || deleted ? [] : transcriptLines(ctx, row, selectedSource(row));
  const target = targetView(ctx, row, viewer);
  const now = ctx.clock.now().toISOString();
  return {
    id: row.id,
    name: d.name,
    targetKind: row.target_kind,
    targetId: row.target_id,
    targetName: target.name,
    startedUtc: row.started_utc,
    endedUtc: row.ended_utc,
    modesUsed: d.modesUsed,
    language: d.language,
    translatedTo: language,
    translations: d.translations,
    summary: deleted || d.summary === null ? null : say(d.summary),
    summaryUtc: deleted ? null : d.summaryUtc,
    transcript: lines.map((line) => ({ ...line, text: say(line.text) })),
    transcripts: deleted ? [] : transcriptsOf(ctx, row),
    pendingTranscripts: 0,
    transcriptionStopped: d.transcriptionStoppedUtc !== null,
    transcriptionStoppedUtc: d.transcriptionStoppedUtc,
    recordings: d.recordings.map((r) => recordingView(row, r, options.base)),
    recordingLive: d.recordings.some((r) => r.endedUtc === null),
    participants: participants.map((p) => ({
      playerId: p.player_id,
      name: nicknameOf(ctx, p.identity_id),
      isMe: p.player_id === viewer,
      identityId: p.identity_id,
      modesUsed: p.modes_used,
      talkSeconds: p.talk_seconds,
      consentedToDeletion: p.consented === 1,
      joinedUtc: p.joined_utc,
      leftUtc: p.left_utc,
    })),
    deletionConsents: participants.filter((p) => p.consented === 1).length,
    myDeletionConsent: participants.some((p) => p.player_id === viewer && p.consented === 1),
    deletedUtc: d.deletedUtc,
    canManage: target.canManage,
    mutes: d.mutes.map((m) => ({
      id: m.id,
      playerId: m.playerId,
      byPlayerId: m.byPlayerId,
      byName: nicknameOf(ctx, participants.find((p) => p.player_id === m.byPlayerId)!.identity_id),
      forEveryone: m.forEveryone,
    })),
    identities: directory(
      ctx,
      participants.map((p) => ({ playerId: p.player_id, identityId: p.identity_id })),
    ),
    realLife: d.realLife && {
      live: d.realLife.endedUtc === null,
      seconds: seconds(d.realLife.startedUtc, d.realLife.endedUtc ?? now),
      startedUtc: d.realLife.startedUtc,
      endedUtc: d.realLife.endedUtc,
      lastEvidenceUtc: d.realLife.lastEvidenceUtc,
    },
  };
}

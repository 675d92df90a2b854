// The calls on one session, as one table the routes and the tests share: each takes the session,
// the caller and the body, changes what it may, and leaves the rest to the record.
import { randomUUID } from 'node:crypto';
import type { EmulatorContext } from '../../core/area.ts';
import { utc } from '../../core/clock.ts';
import { fail } from '../../core/errors.ts';
import { idField } from '../terms/fields.ts';
import { selectedSource, sourceOfTranscriptId, summaryFor, transcriptLines } from './content.ts';
import { languageField } from './fields.ts';
import { requireLive, requireParticipant } from './life.ts';
import { systemLine } from './link.ts';
import { muteAction } from './mutes.ts';
import { participantsOf, saveParticipant, saveSession } from './store.ts';
import type { ParticipantRow, SessionRow } from './store.ts';
import { nicknameOf } from './targets.ts';

export interface ActionInput {
  row: SessionRow;
  me: ParticipantRow;
  playerId: string;
  body: Record<string, unknown>;
}

export interface Action {
  method: 'GET' | 'POST' | 'PATCH' | 'DELETE';
  path: string;
  body?: { properties: Record<string, object>; required: string[] };
  // Answers the language to show the record in, or 'none' for an empty answer.
  run(ctx: EmulatorContext, input: ActionInput): string | null | 'none';
}

const nowOf = (ctx: EmulatorContext) => utc(ctx.clock.now());
const nameOf = (ctx: EmulatorContext, me: ParticipantRow) => ({
  ks_name: nicknameOf(ctx, me.identity_id),
});

function requireKept(row: SessionRow): void {
  if (row.details.deletedUtc !== null) {
    throw fail(409, 'talk_record_deleted', 'This record was deleted by everyone in it.');
  }
}

function requireEnded(row: SessionRow): void {
  if (row.ended_utc === null) {
    throw fail(409, 'talk_session_live', 'This conversation is still going on.');
  }
}

const liveRecording = (row: SessionRow) => row.details.recordings.find((r) => r.endedUtc === null);

function setTranscription(on: boolean): Action['run'] {
  return (ctx, { row, me }) => {
    requireLive(row);
    row.details.transcriptionStoppedUtc = on ? null : nowOf(ctx);
    saveSession(ctx, row);
    systemLine(ctx, row, on ? 'transcription_started' : 'transcription_stopped', nameOf(ctx, me));
    return null;
  };
}

function setConsent(agree: boolean): Action['run'] {
  return (ctx, { row, me }) => {
    requireKept(row);
    saveParticipant(ctx, { ...me, consented: agree ? 1 : 0 });
    if (participantsOf(ctx, row.id).every((p) => p.consented === 1)) {
      row.details.deletedUtc = nowOf(ctx);
      row.details.summary = null;
      saveSession(ctx, row);
    }
    return null;
  };
}

export const ACTIONS: Record<string, Action> = {
  read: { method: 'GET', path: '', run: () => null },
  rename: {
    method: 'PATCH',
    path: '',
    body: { properties: { name: { type: 'string', maxLength: 200 } }, required: ['name'] },
    run(ctx, { row, body }) {
      requireKept(row);
      const name = (body['name'] as string).trim();
      if (name === '') throw fail(400, 'talk_name_empty', 'Give the conversation a name.');
      row.details.name = name;
      saveSession(ctx, row);
      return null;
    },
  },
  transcriptionStart: { method: 'POST', path: '/transcription/start', run: setTranscription(true) },
  transcriptionStop: { method: 'POST', path: '/transcription/stop', run: setTranscription(false) },
  translate: {
    method: 'POST',
    path: '/translate',
    body: { properties: { language: languageField }, required: ['language'] },
    run(ctx, { row, body }) {
      requireEnded(row);
      requireKept(row);
      const language = (body['language'] as string).toLowerCase();
      if (!row.details.translations.includes(language)) {
        row.details.translations = [...row.details.translations, language];
        saveSession(ctx, row);
      }
      return language;
    },
  },
  transcript: {
    method: 'POST',
    path: '/transcript',
    body: { properties: { transcriptId: idField }, required: ['transcriptId'] },
    run(ctx, { row, body }) {
      requireEnded(row);
      requireKept(row);
      const id = body['transcriptId'] as string;
      const source = sourceOfTranscriptId(row, id);
      const spoken = transcriptLines(ctx, row, 'Live').some((line) => line.mode !== 'Text');
      if (!source || (source === 'Reprocessed' && !spoken)) {
        throw fail(404, 'talk_transcript_not_found', 'There is no such transcript.');
      }
      // Translations were made from the other transcript.
      if (source !== selectedSource(row)) row.details.translations = [];
      row.details.selectedTranscript = id;
      saveSession(ctx, row);
      return null;
    },
  },
  recordingStart: {
    method: 'POST',
    path: '/recording/start',
    run(ctx, { row, me }) {
      requireLive(row);
      if (liveRecording(row)) throw fail(409, 'talk_recording_live', 'A recording is running.');
      const modes = participantsOf(ctx, row.id).filter((p) => p.left_utc === null);
      const video = modes.some((p) => p.mode === 'VideoOn' || p.mode === 'Video');
      row.details.recordings.push({
        id: randomUUID(),
        mode: video ? 'VideoOn' : 'VideoOff',
        startedUtc: nowOf(ctx),
        endedUtc: null,
      });
      saveSession(ctx, row);
      systemLine(ctx, row, 'recording_started', nameOf(ctx, me));
      return null;
    },
  },
  recordingStop: {
    method: 'POST',
    path: '/recording/stop',
    run(ctx, { row, me }) {
      const recording = liveRecording(row);
      if (!recording) throw fail(409, 'talk_recording_not_live', 'No recording is running.');
      recording.endedUtc = nowOf(ctx);
      saveSession(ctx, row);
      systemLine(ctx, row, 'recording_ended', nameOf(ctx, me));
      return null;
    },
  },
  realLifeEnd: {
    method: 'POST',
    path: '/real-life/end',
    run(ctx, { row, me, playerId }) {
      const meeting = row.details.realLife;
      if (!meeting || meeting.endedUtc !== null) {
        throw fail(409, 'talk_real_life_not_live', 'No meeting in person is going on.');
      }
      meeting.endedUtc = nowOf(ctx);
      saveSession(ctx, row);
      const others = participantsOf(ctx, row.id).filter((p) => p.player_id !== playerId);
      const seconds = (Date.parse(meeting.endedUtc) - Date.parse(meeting.startedUtc)) / 1000;
      systemLine(ctx, row, 'real_life_ended', {
        ...nameOf(ctx, me),
        ...(others.length === 1 ? { ks_other: nicknameOf(ctx, others[0]!.identity_id) } : {}),
        ks_seconds: Math.round(seconds),
      });
      return null;
    },
  },
  mute: muteAction(true),
  unmute: muteAction(false),
  summarise: {
    method: 'POST',
    path: '/summary',
    run(ctx, { row }) {
      requireEnded(row);
      requireKept(row);
      const lines = transcriptLines(ctx, row, selectedSource(row));
      if (lines.length === 0) throw fail(409, 'talk_nothing_recorded', 'Nothing was recorded.');
      const summary = summaryFor(ctx, row, lines);
      row.details.summary = summary.text;
      row.details.summaryUtc = nowOf(ctx);
      row.details.name ??= summary.name;
      saveSession(ctx, row);
      return null;
    },
  },
  discardSummary: {
    method: 'DELETE',
    path: '/summary',
    run(ctx, { row }) {
      requireKept(row);
      row.details.summary = null;
      row.details.summaryUtc = null;
      saveSession(ctx, row);
      return null;
    },
  },
  consent: { method: 'POST', path: '/deletion-consent', run: setConsent(true) },
  withdrawConsent: { method: 'DELETE', path: '/deletion-consent', run: setConsent(false) },
};

export function runAction(
  ctx: EmulatorContext,
  action: Action,
  row: SessionRow,
  playerId: string,
  body: Record<string, unknown>,
) {
  const me = requireParticipant(ctx, row, playerId);
  return action.run(ctx, { row, me, playerId, body });
}

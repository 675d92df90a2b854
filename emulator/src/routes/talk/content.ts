// What a session's record says, made without speech recognition so that two runs read alike: the
// chat messages, one fixed sentence for every spoken stretch (picked by a hash of the transcript's
// source, the stretch's number and its speaker's name, never of random ids), cut where transcription was stopped; a
// summary from a template; translations marked by their language.
import { createHash } from 'node:crypto';
import type { EmulatorContext } from '../../core/area.ts';
import { utc } from '../../core/clock.ts';
import { channelOf, chatLines, spokenStretches } from './link.ts';
import { isSpoken, participantsOf, type SessionRow } from './store.ts';
import { nicknameOf } from './targets.ts';

const SENTENCES = [
  'Good to hear your voice again.',
  'Shall we pick this up next week?',
  'I think that could work for all of us.',
  'Let me check my calendar and come back to you.',
  'That sounds like a plan.',
  'Can you say that once more, please?',
  'I had not thought of it that way.',
  'We should write this down somewhere.',
];

export const TRANSCRIPT_SOURCES = ['Live', 'Reprocessed'] as const;
export type TranscriptSource = (typeof TRANSCRIPT_SOURCES)[number];

export interface TranscriptLine {
  utc: string;
  name: string;
  mode: string;
  text: string;
  attachments: unknown[];
}

// Listening again hears every stretch differently from the live transcript.
function sentenceFor(source: TranscriptSource, key: string): string {
  const digest = createHash('sha256').update(key).digest();
  const shift = source === 'Reprocessed' ? 1 : 0;
  return SENTENCES[(digest.readUInt32BE(0) + shift) % SENTENCES.length]!;
}

const transcriptId = (row: SessionRow, source: TranscriptSource) =>
  `${row.id}-${source.toLowerCase()}`;

// The lines of one transcript, oldest first, up to the end of the session or the moment
// transcription was stopped.
export function transcriptLines(
  ctx: EmulatorContext,
  row: SessionRow,
  source: TranscriptSource,
): TranscriptLine[] {
  const until = row.details.transcriptionStoppedUtc ?? row.ended_utc ?? utc(ctx.clock.now());
  const within = (instant: string) => instant >= row.started_utc && instant <= until;
  const participants = new Map(
    participantsOf(ctx, row.id).map((p) => [p.identity_id.toLowerCase(), p] as const),
  );
  const written = chatLines(ctx, channelOf(row))
    .filter((line) => within(line.utc))
    .map(({ utc: at, userId, text, attachments }) => ({
      utc: at,
      name: nicknameOf(ctx, userId),
      mode: 'Text',
      text,
      attachments,
    }));
  const spoken = spokenStretches(ctx, row)
    .filter((stretch) => within(stretch.startedUtc))
    .map((stretch, index) => {
      const mode = participants.get(stretch.userId.toLowerCase())?.modes_used.find(isSpoken);
      const name = nicknameOf(ctx, stretch.userId);
      return {
        utc: stretch.startedUtc,
        name,
        // Speaking in a call without having picked a spoken mode counts as voice.
        mode: mode ?? 'VideoOff',
        text: sentenceFor(source, `${index}:${name}`),
        attachments: [],
      };
    });
  return [...written, ...spoken].sort((a, b) => a.utc.localeCompare(b.utc));
}

// The transcripts of an ended session: the one written live, and one listened to again when
// anything was spoken.
export function transcriptsOf(ctx: EmulatorContext, row: SessionRow) {
  if (row.ended_utc === null) return [];
  const speechLines = (source: TranscriptSource) =>
    transcriptLines(ctx, row, source).filter((line) => line.mode !== 'Text').length;
  const spoken = speechLines('Live');
  const sources: TranscriptSource[] = spoken > 0 ? ['Live', 'Reprocessed'] : ['Live'];
  return sources.map((source) => ({
    id: transcriptId(row, source),
    source,
    language: row.details.language ?? 'en',
    speechLines: spoken,
    selected: selectedSource(row) === source,
    createdUtc: row.ended_utc,
  }));
}

export function selectedSource(row: SessionRow): TranscriptSource {
  const chosen = row.details.selectedTranscript;
  return TRANSCRIPT_SOURCES.find((s) => transcriptId(row, s) === chosen) ?? 'Live';
}

export function sourceOfTranscriptId(row: SessionRow, id: string): TranscriptSource | undefined {
  return TRANSCRIPT_SOURCES.find((s) => transcriptId(row, s) === id);
}

export function summaryFor(ctx: EmulatorContext, row: SessionRow, lines: TranscriptLine[]) {
  const names = participantsOf(ctx, row.id).map((p) => nicknameOf(ctx, p.identity_id));
  const spoken = lines.filter((line) => line.mode !== 'Text').length;
  const written = lines.length - spoken;
  return {
    text:
      `${names.join(', ')} talked with ${written} written and ${spoken} spoken lines. ` +
      `It began with: "${lines[0]?.text ?? ''}"`,
    name: `Conversation of ${names.join(' and ')}`,
  };
}

export const translated = (language: string, text: string) => `[${language}] ${text}`;

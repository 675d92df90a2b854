// The talk records as the client uses them. The service may leave fields out and send instants
// without a zone, so every answer passes through a normaliser here.
import { utcInstantOrNull } from '../foundation/transport';
import {
  asRaw,
  booleanOr,
  count,
  list,
  oneOf,
  rawOrNull,
  text,
  textOrNull,
  type Raw,
} from '../foundation/transport/serviceFields';
import { TALK_MODES, TALK_TARGET_KINDS, type TalkMode, type TalkTargetKind } from './modes';

export interface TalkAttachment {
  type: string; // image, giphy, video, audio or another kind of file
  url: string | null;
  thumbUrl: string | null;
  title: string | null;
}

export interface TranscriptLine {
  utc: string | null;
  name: string;
  mode: string;
  text: string;
  attachments: TalkAttachment[];
}

export interface AlternativeTranscript {
  id: string;
  source: 'Reprocessed' | 'Imported' | 'Live';
  language: string | null;
  speechLines: number;
  selected: boolean;
  createdUtc: string | null;
}

export interface TalkRecording {
  id: string;
  mode: string;
  url: string | null; // null once deleted
  startedUtc: string | null;
  durationSeconds: number;
}

export interface TalkParticipant {
  playerId: string;
  name: string;
  isMe: boolean;
  identityId: string | null;
  modesUsed: TalkMode[];
  talkSeconds: number;
  consentedToDeletion: boolean;
  joinedUtc: string | null;
  leftUtc: string | null;
}

export interface TalkMute {
  id: string;
  playerId: string;
  byPlayerId: string;
  byName: string;
  forEveryone: boolean;
}

// Who is who in a conversation: the provider's user id of each identity taking part.
export interface TalkIdentity {
  streamUserId: string;
  identityId: string;
  nickname: string;
  imageUrl: string | null;
}

export interface RealLifeMeeting {
  live: boolean;
  seconds: number;
  startedUtc: string | null;
  endedUtc: string | null;
  lastEvidenceUtc: string | null;
}

export interface TalkSession {
  id: string;
  name: string | null;
  targetKind: TalkTargetKind | null; // null for a kind this client does not know
  targetId: string;
  targetName: string;
  startedUtc: string | null;
  endedUtc: string | null; // null while the conversation is in progress
  modesUsed: TalkMode[];
  language: string | null;
  translatedTo: string | null;
  translations: string[];
  summary: string | null;
  summaryUtc: string | null;
  transcript: TranscriptLine[];
  transcripts: AlternativeTranscript[];
  pendingTranscripts: number;
  transcriptionStopped: boolean;
  transcriptionStoppedUtc: string | null;
  recordings: TalkRecording[];
  recordingLive: boolean;
  participants: TalkParticipant[];
  deletionConsents: number;
  myDeletionConsent: boolean;
  deletedUtc: string | null;
  canManage: boolean;
  mutes: TalkMute[];
  identities: TalkIdentity[];
  realLife: RealLifeMeeting | null;
}

// The provider's chat channel or call, named by the service.
export interface ProviderRef {
  type: string;
  id: string;
}

export interface OpenedConversation {
  session: TalkSession | null; // null when no conversation is in progress
  channel: ProviderRef | null;
  call: ProviderRef | null; // only for spoken modes
  identities: TalkIdentity[];
  targetName: string;
}

export interface TalkCredentials {
  token: string;
  apiKey: string;
  userId: string;
  iceServers: RTCIceServer[]; // how peers reach each other; our emulator hands out none
}

export interface TalkSessionsPage {
  items: TalkSession[];
  nextCursor: string | null;
}

const instant = (value: unknown) => (typeof value === 'string' ? utcInstantOrNull(value) : null);

const modes = (value: unknown): TalkMode[] =>
  Array.isArray(value)
    ? value.filter((mode): mode is TalkMode => oneOf(TALK_MODES, mode) !== null)
    : [];

const texts = (value: unknown): string[] =>
  Array.isArray(value) ? value.filter((item): item is string => typeof item === 'string') : [];

const attachment = (raw: Raw): TalkAttachment => ({
  type: text(raw.type),
  url: textOrNull(raw.url),
  thumbUrl: textOrNull(raw.thumbUrl),
  title: textOrNull(raw.title),
});

const line = (raw: Raw): TranscriptLine => ({
  utc: instant(raw.utc),
  name: text(raw.name),
  mode: text(raw.mode),
  text: text(raw.text),
  attachments: list(raw.attachments).map(attachment),
});

const alternative = (raw: Raw): AlternativeTranscript => ({
  id: text(raw.id),
  source: oneOf(['Reprocessed', 'Imported'] as const, raw.source) ?? 'Live',
  language: textOrNull(raw.language),
  speechLines: count(raw.speechLines),
  selected: raw.selected === true,
  createdUtc: instant(raw.createdUtc),
});

const recording = (raw: Raw): TalkRecording => ({
  id: text(raw.id),
  mode: text(raw.mode),
  url: textOrNull(raw.url),
  startedUtc: instant(raw.startedUtc),
  durationSeconds: count(raw.durationSeconds),
});

const participant = (raw: Raw): TalkParticipant => ({
  playerId: text(raw.playerId),
  name: text(raw.name),
  isMe: raw.isMe === true,
  identityId: textOrNull(raw.identityId),
  modesUsed: modes(raw.modesUsed),
  talkSeconds: count(raw.talkSeconds),
  consentedToDeletion: raw.consentedToDeletion === true,
  joinedUtc: instant(raw.joinedUtc),
  leftUtc: instant(raw.leftUtc),
});

const mute = (raw: Raw): TalkMute => ({
  id: text(raw.id),
  playerId: text(raw.playerId),
  byPlayerId: text(raw.byPlayerId),
  byName: text(raw.byName),
  forEveryone: raw.forEveryone === true,
});

export const normalizeIdentities = (value: unknown): TalkIdentity[] =>
  list(value).map((raw) => ({
    streamUserId: text(raw.streamUserId),
    identityId: text(raw.identityId),
    nickname: text(raw.nickname),
    imageUrl: textOrNull(raw.imageUrl),
  }));

function realLife(value: unknown): RealLifeMeeting | null {
  const raw = rawOrNull(value);
  return (
    raw && {
      live: raw.live === true,
      seconds: count(raw.seconds),
      startedUtc: instant(raw.startedUtc),
      endedUtc: instant(raw.endedUtc),
      lastEvidenceUtc: instant(raw.lastEvidenceUtc),
    }
  );
}

export function normalizeTalkSession(value: unknown): TalkSession {
  const raw = asRaw(value);
  return {
    id: text(raw.id),
    name: textOrNull(raw.name),
    targetKind: oneOf(TALK_TARGET_KINDS, raw.targetKind),
    targetId: text(raw.targetId),
    targetName: text(raw.targetName),
    startedUtc: instant(raw.startedUtc),
    endedUtc: instant(raw.endedUtc),
    modesUsed: modes(raw.modesUsed),
    language: textOrNull(raw.language),
    translatedTo: textOrNull(raw.translatedTo),
    translations: texts(raw.translations),
    summary: textOrNull(raw.summary),
    summaryUtc: instant(raw.summaryUtc),
    transcript: list(raw.transcript).map(line),
    transcripts: list(raw.transcripts).map(alternative),
    pendingTranscripts: count(raw.pendingTranscripts),
    transcriptionStopped: booleanOr(raw.transcriptionStopped, false),
    transcriptionStoppedUtc: instant(raw.transcriptionStoppedUtc),
    recordings: list(raw.recordings).map(recording),
    recordingLive: raw.recordingLive === true,
    participants: list(raw.participants).map(participant),
    deletionConsents: count(raw.deletionConsents),
    myDeletionConsent: raw.myDeletionConsent === true,
    deletedUtc: instant(raw.deletedUtc),
    canManage: raw.canManage === true,
    mutes: list(raw.mutes).map(mute),
    identities: normalizeIdentities(raw.identities),
    realLife: realLife(raw.realLife),
  };
}

function providerRef(value: unknown): ProviderRef | null {
  const raw = rawOrNull(value);
  const id = raw && textOrNull(raw.id);
  return raw && id ? { type: text(raw.type), id } : null;
}

export function normalizeOpened(value: unknown): OpenedConversation {
  const raw = asRaw(value);
  const session = rawOrNull(raw.session);
  return {
    session: session && normalizeTalkSession(session),
    channel: providerRef(raw.channel),
    call: providerRef(raw.call),
    identities: normalizeIdentities(raw.identities),
    targetName: text(raw.targetName),
  };
}

// An entry without usable `urls` could only make the peer connection refuse the whole list.
function iceServer(value: unknown): RTCIceServer | null {
  const raw = rawOrNull(value);
  const urls = raw?.urls;
  const usable =
    typeof urls === 'string' ||
    (Array.isArray(urls) && urls.length > 0 && urls.every((url) => typeof url === 'string'));
  if (!raw || !usable) return null;
  const server: RTCIceServer = { urls: urls as string | string[] };
  if (typeof raw.username === 'string') server.username = raw.username;
  if (typeof raw.credential === 'string') server.credential = raw.credential;
  return server;
}

export function normalizeCredentials(value: unknown): TalkCredentials {
  const raw = asRaw(value);
  return {
    token: text(raw.token),
    apiKey: text(raw.apiKey),
    userId: text(raw.userId),
    iceServers: Array.isArray(raw.iceServers)
      ? raw.iceServers.map(iceServer).filter((server) => server !== null)
      : [],
  };
}

export function normalizeSessionsPage(value: unknown): TalkSessionsPage {
  const raw = asRaw(value);
  return {
    items: list(raw.items).map(normalizeTalkSession),
    nextCursor: textOrNull(raw.nextCursor),
  };
}

// The talk service calls, each taking the session's token first. Ids only ever reach a path
// through `apiPath`; instants in the answers are normalised by the records.
import { ApiError, apiPath, request, withQuery, type ApiPath } from '../foundation/transport';
import type { OpenMode, TalkMode, TalkTargetKind } from './modes';
import {
  normalizeCredentials,
  normalizeOpened,
  normalizeSessionsPage,
  normalizeTalkSession,
  type OpenedConversation,
  type TalkCredentials,
  type TalkSession,
  type TalkSessionsPage,
} from './records';

export const OPEN_TIMEOUT_MS = 30_000;
export const SUMMARY_TIMEOUT_MS = 60_000;

export const TALK_SESSION_ENDED = 'talk_session_ended';
export const TALK_NOT_PARTICIPANT = 'talk_not_participant';
export const TALK_NOT_CONFIGURED = 'talk_not_configured';

export interface TalkTarget {
  targetKind: TalkTargetKind;
  targetId: string;
}

// `gameSessionId` is the current app session; left out of the body when there is none.
export interface TalkOpening extends TalkTarget {
  gameSessionId: string | null;
  identityId: string;
  language: string;
}

export interface TalkSessionsQuery {
  modes?: readonly TalkMode[];
  target?: TalkTarget;
  after?: string;
  limit?: number;
}

const sessionPath = (id: string) => apiPath`/api/mobile/talk/sessions/${id}`;
const gameSession = (id: string | null) => id ?? undefined;

async function sessionCall(
  token: string,
  path: ApiPath,
  method: 'POST' | 'DELETE' | 'PATCH' = 'POST',
  body?: unknown,
): Promise<TalkSession> {
  return normalizeTalkSession(await request(path, { method, token, body }));
}

async function post(token: string, path: ApiPath, body: unknown): Promise<void> {
  await request(path, { method: 'POST', token, body });
}

export async function fetchTalkToken(token: string, identityId: string): Promise<TalkCredentials> {
  const path = withQuery(apiPath`/api/mobile/talk/token`, { identityId });
  return normalizeCredentials(await request(path, { token }));
}

export async function openTalk(
  token: string,
  opening: TalkOpening,
  mode: OpenMode,
  startIfNone?: boolean,
): Promise<OpenedConversation> {
  const body = {
    ...opening,
    gameSessionId: gameSession(opening.gameSessionId),
    mode,
    ...(startIfNone === undefined ? {} : { startIfNone }),
  };
  const answer = await request(apiPath`/api/mobile/talk/open`, {
    method: 'POST',
    token,
    body,
    timeoutMs: OPEN_TIMEOUT_MS,
  });
  return normalizeOpened(answer);
}

export async function ensureConversation(
  token: string,
  opening: TalkOpening,
): Promise<OpenedConversation> {
  const answer = await request(apiPath`/api/mobile/talk/sessions/ensure`, {
    method: 'POST',
    token,
    body: { ...opening, gameSessionId: gameSession(opening.gameSessionId) },
    timeoutMs: OPEN_TIMEOUT_MS,
  });
  return normalizeOpened(answer);
}

export async function talkHeartbeat(
  token: string,
  beat: { gameSessionId: string | null; sessionId: string; mode: TalkMode; talkSeconds: number },
): Promise<TalkSession> {
  const body = { ...beat, gameSessionId: gameSession(beat.gameSessionId) };
  return sessionCall(token, apiPath`/api/mobile/talk/heartbeat`, 'POST', body);
}

export async function leaveTalk(
  token: string,
  sessionId: string,
  gameSessionId: string | null,
): Promise<void> {
  return post(token, apiPath`/api/mobile/talk/leave`, {
    sessionId,
    gameSessionId: gameSession(gameSessionId),
  });
}

export async function talkWrote(
  token: string,
  target: TalkTarget,
  identityId: string,
  gameSessionId: string | null,
  sentUtc?: string,
): Promise<void> {
  return post(token, apiPath`/api/mobile/talk/wrote`, {
    ...target,
    identityId,
    gameSessionId: gameSession(gameSessionId),
    sentUtc,
  });
}

export async function talkAway(
  token: string,
  target: TalkTarget,
  gameSessionId: string | null,
): Promise<void> {
  return post(token, apiPath`/api/mobile/talk/away`, {
    ...target,
    gameSessionId: gameSession(gameSessionId),
  });
}

export async function endTalkSession(token: string, sessionId: string): Promise<TalkSession> {
  return sessionCall(token, apiPath`/api/mobile/talk/end`, 'POST', { sessionId });
}

export async function fetchTalkSessions(
  token: string,
  query: TalkSessionsQuery = {},
  signal?: AbortSignal,
): Promise<TalkSessionsPage> {
  const { modes, target, after, limit } = query;
  const path = withQuery(apiPath`/api/mobile/talk/sessions`, {
    modes: modes?.length ? modes.join(',') : undefined,
    targetKind: target?.targetKind,
    targetId: target?.targetId,
    after,
    limit,
  });
  return normalizeSessionsPage(await request(path, { token, signal }));
}

export async function fetchTalkSession(token: string, id: string): Promise<TalkSession> {
  return normalizeTalkSession(await request(sessionPath(id), { token }));
}

export const renameTalkSession = async (token: string, id: string, name: string) =>
  sessionCall(token, sessionPath(id), 'PATCH', { name });

export const setTalkTranscription = async (token: string, id: string, on: boolean) =>
  sessionCall(
    token,
    on
      ? apiPath`/api/mobile/talk/sessions/${id}/transcription/start`
      : apiPath`/api/mobile/talk/sessions/${id}/transcription/stop`,
  );

export const stopTalkTranscription = async (token: string, id: string) =>
  setTalkTranscription(token, id, false);

export const translateTalkSession = async (token: string, id: string, language: string) =>
  sessionCall(token, apiPath`/api/mobile/talk/sessions/${id}/translate`, 'POST', { language });

export async function summariseTalkSession(token: string, id: string): Promise<TalkSession> {
  const answer = await request(apiPath`/api/mobile/talk/sessions/${id}/summary`, {
    method: 'POST',
    token,
    timeoutMs: SUMMARY_TIMEOUT_MS,
  });
  return normalizeTalkSession(answer);
}

export const discardTalkSummary = async (token: string, id: string) =>
  sessionCall(token, apiPath`/api/mobile/talk/sessions/${id}/summary`, 'DELETE');

export const selectTalkTranscript = async (token: string, id: string, transcriptId: string) =>
  sessionCall(token, apiPath`/api/mobile/talk/sessions/${id}/transcript`, 'POST', {
    transcriptId,
  });

export const setTalkDeletionConsent = async (token: string, id: string, agree: boolean) =>
  sessionCall(
    token,
    apiPath`/api/mobile/talk/sessions/${id}/deletion-consent`,
    agree ? 'POST' : 'DELETE',
  );

export const startRecording = async (token: string, id: string) =>
  sessionCall(token, apiPath`/api/mobile/talk/sessions/${id}/recording/start`);

export const stopRecording = async (token: string, id: string) =>
  sessionCall(token, apiPath`/api/mobile/talk/sessions/${id}/recording/stop`);

export const endRealLife = async (token: string, id: string) =>
  sessionCall(token, apiPath`/api/mobile/talk/sessions/${id}/real-life/end`);

export const muteInConversation = async (
  token: string,
  id: string,
  playerId: string,
  mute: boolean,
) =>
  post(
    token,
    mute
      ? apiPath`/api/mobile/talk/sessions/${id}/mute`
      : apiPath`/api/mobile/talk/sessions/${id}/unmute`,
    { playerId },
  );

// Talk is not set up at the service: told by the error's code or a 503, never by its wording.
export const isTalkUnavailable = (error: unknown): boolean =>
  error instanceof ApiError && (error.code === TALK_NOT_CONFIGURED || error.status === 503);

// The service ended the session, or the player is no longer in it.
export const isTalkSessionGone = (error: unknown): boolean =>
  error instanceof ApiError &&
  (error.code === TALK_SESSION_ENDED || error.code === TALK_NOT_PARTICIPANT);

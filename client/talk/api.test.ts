import { ApiError } from '../foundation/transport';
import { recordServiceCalls, type SentCall } from '../foundation/transport/testing';
import * as api from './api';

const TOKEN = 'tok';
const S = '/api/mobile/talk/sessions/s%2F1';
const TARGET = { targetKind: 'Circle', targetId: 'c1' } as const;
const OPENING = { ...TARGET, gameSessionId: 'g1', identityId: 'i1', language: 'de' };
const NO_GAME = { ...OPENING, gameSessionId: null };

let sent: SentCall[] = [];

beforeEach(() => {
  sent = recordServiceCalls(() => ({ id: 's1' }));
});

afterEach(() => vi.unstubAllGlobals());

describe('talk calls', () => {
  it.each<[string, () => Promise<unknown>, string, string, unknown]>([
    [
      'credentials, the identity encoded',
      () => api.fetchTalkToken(TOKEN, 'i 1&x'),
      'GET',
      '/api/mobile/talk/token?identityId=i+1%26x',
      undefined,
    ],
    [
      'an open that only joins',
      () => api.openTalk(TOKEN, OPENING, 'VideoOn'),
      'POST',
      '/api/mobile/talk/open',
      { ...OPENING, mode: 'VideoOn' },
    ],
    [
      'an open that starts, without an app session',
      () => api.openTalk(TOKEN, NO_GAME, 'Text', true),
      'POST',
      '/api/mobile/talk/open',
      { ...TARGET, identityId: 'i1', language: 'de', mode: 'Text', startIfNone: true },
    ],
    [
      'an ensure',
      () => api.ensureConversation(TOKEN, OPENING),
      'POST',
      '/api/mobile/talk/sessions/ensure',
      OPENING,
    ],
    [
      'a heartbeat',
      () =>
        api.talkHeartbeat(TOKEN, {
          gameSessionId: null,
          sessionId: 's1',
          mode: 'VideoOff',
          talkSeconds: 42,
        }),
      'POST',
      '/api/mobile/talk/heartbeat',
      { sessionId: 's1', mode: 'VideoOff', talkSeconds: 42 },
    ],
    [
      'a leave',
      () => api.leaveTalk(TOKEN, 's1', 'g1'),
      'POST',
      '/api/mobile/talk/leave',
      { sessionId: 's1', gameSessionId: 'g1' },
    ],
    [
      'a note of writing with its send time',
      () => api.talkWrote(TOKEN, TARGET, 'i1', 'g1', '2026-03-01T10:00:00Z'),
      'POST',
      '/api/mobile/talk/wrote',
      { ...TARGET, identityId: 'i1', gameSessionId: 'g1', sentUtc: '2026-03-01T10:00:00Z' },
    ],
    [
      'a note of writing without one',
      () => api.talkWrote(TOKEN, TARGET, 'i1', null),
      'POST',
      '/api/mobile/talk/wrote',
      { ...TARGET, identityId: 'i1' },
    ],
    [
      'an away',
      () => api.talkAway(TOKEN, TARGET, 'g1'),
      'POST',
      '/api/mobile/talk/away',
      { ...TARGET, gameSessionId: 'g1' },
    ],
    [
      'an end',
      () => api.endTalkSession(TOKEN, 's1'),
      'POST',
      '/api/mobile/talk/end',
      { sessionId: 's1' },
    ],
    [
      'the first page of sessions',
      () => api.fetchTalkSessions(TOKEN),
      'GET',
      '/api/mobile/talk/sessions',
      undefined,
    ],
    [
      'sessions with no modes picked',
      () => api.fetchTalkSessions(TOKEN, { modes: [] }),
      'GET',
      '/api/mobile/talk/sessions',
      undefined,
    ],
    [
      'sessions with every query field',
      () =>
        api.fetchTalkSessions(TOKEN, {
          modes: ['Text', 'VideoOn'],
          target: TARGET,
          after: 'c/2',
          limit: 30,
        }),
      'GET',
      '/api/mobile/talk/sessions?modes=Text%2CVideoOn&targetKind=Circle&targetId=c1&after=c%2F2&limit=30',
      undefined,
    ],
    ['one session', () => api.fetchTalkSession(TOKEN, 's/1'), 'GET', S, undefined],
    ['a rename', () => api.renameTalkSession(TOKEN, 's/1', 'Walk'), 'PATCH', S, { name: 'Walk' }],
    [
      'transcription on',
      () => api.setTalkTranscription(TOKEN, 's/1', true),
      'POST',
      `${S}/transcription/start`,
      undefined,
    ],
    [
      'transcription off',
      () => api.setTalkTranscription(TOKEN, 's/1', false),
      'POST',
      `${S}/transcription/stop`,
      undefined,
    ],
    [
      'transcription stopped',
      () => api.stopTalkTranscription(TOKEN, 's/1'),
      'POST',
      `${S}/transcription/stop`,
      undefined,
    ],
    [
      'a translation',
      () => api.translateTalkSession(TOKEN, 's/1', 'fr'),
      'POST',
      `${S}/translate`,
      { language: 'fr' },
    ],
    ['a summary', () => api.summariseTalkSession(TOKEN, 's/1'), 'POST', `${S}/summary`, undefined],
    [
      'a summary discarded',
      () => api.discardTalkSummary(TOKEN, 's/1'),
      'DELETE',
      `${S}/summary`,
      undefined,
    ],
    [
      'a transcript picked',
      () => api.selectTalkTranscript(TOKEN, 's/1', 't2'),
      'POST',
      `${S}/transcript`,
      { transcriptId: 't2' },
    ],
    [
      'deletion agreed',
      () => api.setTalkDeletionConsent(TOKEN, 's/1', true),
      'POST',
      `${S}/deletion-consent`,
      undefined,
    ],
    [
      'deletion withdrawn',
      () => api.setTalkDeletionConsent(TOKEN, 's/1', false),
      'DELETE',
      `${S}/deletion-consent`,
      undefined,
    ],
    [
      'a recording started',
      () => api.startRecording(TOKEN, 's/1'),
      'POST',
      `${S}/recording/start`,
      undefined,
    ],
    [
      'a recording stopped',
      () => api.stopRecording(TOKEN, 's/1'),
      'POST',
      `${S}/recording/stop`,
      undefined,
    ],
    [
      'a meeting in person ended',
      () => api.endRealLife(TOKEN, 's/1'),
      'POST',
      `${S}/real-life/end`,
      undefined,
    ],
    [
      'a mute',
      () => api.muteInConversation(TOKEN, 's/1', 'p2', true),
      'POST',
      `${S}/mute`,
      { playerId: 'p2' },
    ],
    [
      'an unmute',
      () => api.muteInConversation(TOKEN, 's/1', 'p2', false),
      'POST',
      `${S}/unmute`,
      { playerId: 'p2' },
    ],
  ])('%s', async (_, call, method, path, body) => {
    await call();
    expect(sent).toEqual([{ method, path, body }]);
  });

  it('refuses an id that would leave its path segment as a rejection, sending nothing', async () => {
    await expect(api.fetchTalkSession(TOKEN, '..')).rejects.toThrow();
    await expect(api.renameTalkSession(TOKEN, '.', 'x')).rejects.toThrow();
    await expect(api.muteInConversation(TOKEN, '..', 'p2', true)).rejects.toThrow();
    expect(sent).toEqual([]);
  });
});

describe('talk errors', () => {
  const refused = (status: number, code?: string, serverMessage?: string) =>
    new ApiError(status >= 500 ? 'server' : 'client', `responded ${status}`, {
      status,
      code,
      serverMessage,
    });

  it.each<[string, unknown, boolean, boolean]>([
    // case, error, unavailable, session gone
    ['not configured, by code', refused(404, 'talk_not_configured'), true, false],
    ['a 503 without a code', refused(503), true, false],
    ['a 500', refused(500), false, false],
    ['the code only in the wording', refused(400, 'x', 'talk_not_configured 503'), false, false],
    ['a plain error saying 503', new Error('503 talk_not_configured'), false, false],
    ['no answer at all', new ApiError('network', 'unreachable'), false, false],
    ['an ended session', refused(409, 'talk_session_ended'), false, true],
    ['a player no longer in it', refused(403, 'talk_not_participant'), false, true],
    ['another refusal', refused(403, 'talk_not_allowed'), false, false],
  ])('%s', (_, error, unavailable, gone) => {
    expect(api.isTalkUnavailable(error)).toBe(unavailable);
    expect(api.isTalkSessionGone(error)).toBe(gone);
  });
});

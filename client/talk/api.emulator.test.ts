// @vitest-environment node
// The talk calls against the real service emulator: what the client sends is what the service
// takes, and what it answers reads as the records the talk screens will rely on.
import { createCircle } from '../circles/api';
import { emulatorForThisFile } from '../foundation/session/testEmulator';
import { ApiError } from '../foundation/transport';
import * as api from './api';

const service = vi.hoisted(() => ({ base: '' }));
vi.mock('../foundation/buildInfo', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../foundation/buildInfo')>()),
  get API_BASE_URL() {
    return service.base;
  },
}));

const emulator = emulatorForThisFile((base) => (service.base = base));

async function memberWithCircle() {
  const player = await emulator().member('Wren');
  const identityId = player.identityId;
  const circle = await createCircle(player.token, {
    name: 'Choir',
    type: 'Community',
    visibility: 'Public',
    parentCircleId: null,
    identityId,
  });
  const target = { targetKind: 'Circle', targetId: circle.id } as const;
  const opening = { ...target, gameSessionId: null, identityId, language: 'en' };
  return { token: player.token, identityId, target, opening };
}

async function failure(call: Promise<unknown>): Promise<ApiError> {
  const error = await call.then(
    () => new Error('expected a failure'),
    (e: unknown) => e,
  );
  expect(error).toBeInstanceOf(ApiError);
  return error as ApiError;
}

const ZONED = /(Z|[+-]\d\d:\d\d)$/;

describe('talk calls against the emulator', () => {
  it('opens, starts, beats, writes, lists and ends a conversation, then finds it gone', async () => {
    const { token, identityId, target, opening } = await memberWithCircle();

    const credentials = await api.fetchTalkToken(token, identityId);
    expect(credentials.userId).toBe(identityId);
    expect(credentials.token).not.toBe('');
    expect(credentials.apiKey).not.toBe('');

    const joinOnly = await api.openTalk(token, opening, 'Text');
    expect(joinOnly.session).toBeNull();
    expect(joinOnly.targetName).toBe('Choir');

    const started = await api.openTalk(token, opening, 'VideoOn', true);
    const session = started.session!;
    expect(session).toMatchObject({
      targetKind: 'Circle',
      targetId: target.targetId,
      endedUtc: null,
    });
    expect(session.startedUtc).toMatch(ZONED);
    expect(started.channel?.id).toBeTruthy();
    expect(started.call?.id).toBe(session.id);

    const beat = await api.talkHeartbeat(token, {
      gameSessionId: null,
      sessionId: session.id,
      mode: 'VideoOn',
      talkSeconds: 12,
    });
    expect(beat.participants.find((p) => p.isMe)?.talkSeconds).toBe(12);
    await api.talkWrote(token, target, identityId, null, new Date().toISOString());

    const page = await api.fetchTalkSessions(token, { target, modes: ['VideoOn'] });
    expect(page.items.map((item) => item.id)).toEqual([session.id]);

    const ended = await api.endTalkSession(token, session.id);
    expect(ended.endedUtc).toMatch(ZONED);
    const gone = await failure(
      api.talkHeartbeat(token, {
        gameSessionId: null,
        sessionId: session.id,
        mode: 'Text',
        talkSeconds: 0,
      }),
    );
    expect(api.isTalkSessionGone(gone)).toBe(true);
    expect(api.isTalkUnavailable(gone)).toBe(false);
  });

  it('renames, translates and agrees to delete an ended session', async () => {
    const { token, opening } = await memberWithCircle();
    const id = (await api.ensureConversation(token, opening)).session!.id;
    await api.endTalkSession(token, id);

    expect((await api.renameTalkSession(token, id, 'Rehearsal')).name).toBe('Rehearsal');
    // A session without a word said has nothing to summarise; the refusal still names the call.
    expect((await failure(api.summariseTalkSession(token, id))).code).toBe('talk_nothing_recorded');
    expect((await api.translateTalkSession(token, id, 'de')).translatedTo).toBe('de');

    const agreed = await api.setTalkDeletionConsent(token, id, true);
    expect(agreed.myDeletionConsent).toBe(true);
    expect(agreed.deletedUtc).toMatch(ZONED);
  });
});

import { act, render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { createFakeKit, type FakeKit } from './kit/fake/fakeKit';
import { LiveCallProvider, useLiveCall, type LiveCallValue } from './live/LiveCallProvider';
import type { TalkMode } from './modes';
import { normalizeTalkSession } from './records';
import { failure, stubTalkService, type Planned, type TalkService } from './testing';
import { TALK_HEARTBEAT_MS, useTalkSession, type TalkSessionValue } from './useTalkSession';

const world = vi.hoisted(() => ({
  token: 'tok' as string | null,
  selected: { id: 'i1' } as { id: string } | null,
}));
vi.mock('../foundation/session/AuthProvider', () => ({ useAuth: () => ({ token: world.token }) }));
vi.mock('../resonance/identity/IdentityProvider', () => ({
  useOptionalIdentity: () => ({ selected: world.selected }),
}));
vi.mock('../foundation/appSession/SessionProvider', () => ({
  useAppSession: () => ({ sessionId: 'g1' }),
}));
vi.mock('../foundation/i18n/I18nProvider', () => ({
  useTranslation: () => ({ locale: 'de', t: (key: string) => `t:${key}` }),
}));

const CALL = { type: 'default', id: 'call-1' };
const opened = (sessionId: string | null, call: typeof CALL | null = CALL) => ({
  body: {
    session: sessionId && { id: sessionId },
    channel: { type: 'messaging', id: 'ch-1' },
    call,
    targetName: 'Hikers',
  },
});
const sessionAnswer = (id: string, fields: Record<string, unknown> = {}) => ({
  body: { id, ...fields },
});
const TARGET = { targetKind: 'Circle', targetId: 'c1' };
const GONE = failure(410, 'talk_session_ended', 'Ended');

let service: TalkService;
let fake: FakeKit;

beforeEach(() => {
  vi.useFakeTimers();
  world.token = 'tok';
  world.selected = { id: 'i1' };
  service = stubTalkService();
  service.answer('open', opened('s1'));
  service.answer('heartbeat', sessionAnswer('s1'));
  fake = createFakeKit();
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

// The live call outlives the screen, so the screen can close while the call stays.
function start(mode: TalkMode = 'Text', targetId = 'c1') {
  const client = fake.createVideoClient(
    {
      apiKey: 'k',
      user: { id: 'i1', name: 'Me', image: null },
      userType: 'authenticated',
      tokenProvider: async () => 't',
      rejectCallWhenBusy: true,
    },
    { url: 'ws://x/provider', iceServers: [] },
  );
  const current = {} as { talk: TalkSessionValue; live: LiveCallValue };
  function Live() {
    current.live = useLiveCall();
    return null;
  }
  function Screen({ id }: { id: string }) {
    current.talk = useTalkSession('Circle', id, mode);
    return null;
  }
  const tree = (screen: ReactNode) => (
    <LiveCallProvider videoClient={client}>
      <Live />
      {screen}
    </LiveCallProvider>
  );
  const view = render(tree(<Screen id={targetId} />));
  return {
    result: { current },
    showTarget: (id: string) => view.rerender(tree(<Screen id={id} />)),
    closeScreen: () => view.rerender(tree(null)),
    unmount: view.unmount,
  };
}

type Hook = ReturnType<typeof start>;

// Lets every answer that is due arrive and be applied.
const settle = () => act(() => vi.advanceTimersByTimeAsync(1));
const beat = () => act(() => vi.advanceTimersByTimeAsync(TALK_HEARTBEAT_MS));

async function opened1(mode: TalkMode = 'Text') {
  const hook = start(mode);
  await settle();
  return hook;
}

async function joinLive(hook: Hook, sessionId = 's1', callId = 'call-1') {
  const request = { target: { kind: 'Circle', id: 'c1', name: 'Hikers' }, sessionId } as const;
  await act(() =>
    hook.result.current.live.join({ ...request, callType: 'default', callId, video: false }),
  );
}

async function run<T>(hook: Hook, step: (talk: TalkSessionValue) => Promise<T>) {
  let result!: T;
  await act(async () => {
    result = await step(hook.result.current.talk);
  });
  return result;
}

// Starts a step without waiting for it (its answer is held).
function begin<T>(hook: Hook, step: (talk: TalkSessionValue) => Promise<T>) {
  let promise!: Promise<T>;
  act(() => {
    promise = step(hook.result.current.talk);
  });
  return promise;
}

describe('opening', () => {
  it('opens without starting and adopts the session and call', async () => {
    const hook = await opened1('VideoOn');
    expect(service.to('open').map((call) => call.body)).toEqual([
      { ...TARGET, gameSessionId: 'g1', identityId: 'i1', language: 'de', mode: 'VideoOn' },
    ]);
    expect(hook.result.current.talk).toMatchObject({
      session: { id: 's1' },
      call: CALL,
      opened: { targetName: 'Hikers' },
      mode: 'VideoOn',
      error: null,
    });
  });

  it.each<[string, () => void]>([
    ['an identity only this device knows', () => (world.selected = { id: 'local-abc' })],
    ['no identity', () => (world.selected = null)],
    ['no token', () => (world.token = null)],
  ])('never reaches the service with %s', async (_, arrange) => {
    arrange();
    const hook = await opened1();
    await beat();
    await run(hook, (talk) => talk.start());
    hook.unmount();
    await settle();
    expect(service.sent).toEqual([]);
  });

  it.each([
    ['the message and code', failure(403, 'not_member', 'Not yours'), 'Not yours (not_member)'],
    ['the message alone', failure(400, undefined, 'Bad'), 'Bad'],
    ['the translated key and code', failure(500, 'boom'), 't:errors.server (boom)'],
  ])('shows a failed opening with %s', async (_, answer, text) => {
    service.answer('open', answer);
    const hook = await opened1();
    expect(hook.result.current.talk.error).toBe(text);
  });

  it('drops an opening answered after the screen moved to another target', async () => {
    service.answer('open', 'hold');
    const hook = start();
    await settle();
    hook.showTarget('c2');
    await settle();
    const [first, second] = service.held;
    act(() => second!.settle(opened(null)));
    await settle();
    act(() => first!.settle(opened('s-old')));
    await settle();
    expect(second!.call.body).toMatchObject({ targetId: 'c2' });
    expect(hook.result.current.talk.session).toBeNull();
  });
});

describe('heartbeat', () => {
  it('beats every 30 s with the mode and talk seconds, and takes the answer', async () => {
    const hook = await opened1('VideoOff');
    await joinLive(hook);
    hook.result.current.live.reportTalkSeconds(12);
    service.answer('heartbeat', sessionAnswer('s1', { name: 'Walk' }));
    await beat();
    expect(service.to('heartbeat').map((call) => call.body)).toEqual([
      { gameSessionId: 'g1', sessionId: 's1', mode: 'VideoOff', talkSeconds: 12 },
    ]);
    expect(hook.result.current.talk.session?.name).toBe('Walk');
  });

  it('never reports fewer talk seconds within a session, and starts a new one at 0', async () => {
    const hook = await opened1();
    await joinLive(hook);
    hook.result.current.live.reportTalkSeconds(12);
    await beat();
    await joinLive(hook, 's9', 'call-9'); // the live call moves on: its count for s1 reads 0
    await beat();
    act(() => hook.result.current.talk.adopt(normalizeTalkSession({ id: 's2' })));
    await beat();
    const reported = service.to('heartbeat').map((call) => call.body as Record<string, unknown>);
    expect(reported.map((body) => [body.sessionId, body.talkSeconds])).toEqual([
      ['s1', 12],
      ['s1', 12],
      ['s2', 0],
    ]);
  });

  it('opens again without starting while no session is held, and shows one someone started', async () => {
    service.answer('open', opened(null));
    const hook = await opened1();
    expect(hook.result.current.talk.session).toBeNull();
    service.answer('open', opened('s7'));
    await beat();
    expect(
      service.to('open').map((call) => (call.body as { startIfNone?: boolean }).startIfNone),
    ).toEqual([undefined, undefined]);
    expect(hook.result.current.talk.session?.id).toBe('s7');
  });

  it.each([
    ['talk_session_ended', GONE],
    ['talk_not_participant', failure(403, 'talk_not_participant')],
  ])(
    'drops the session answered %s, hangs up its call and goes back to chat',
    async (_, answer) => {
      const hook = await opened1('VideoOff');
      await joinLive(hook);
      service.answer('heartbeat', answer);
      service.answer('open', opened(null));
      await beat();
      expect(hook.result.current.talk).toMatchObject({ session: null, call: null, mode: 'Text' });
      expect(hook.result.current.live.live).toBeNull();
      await beat();
      expect(service.to('open').at(-1)!.body).not.toHaveProperty('startIfNone');
    },
  );

  it('ignores any other failure and keeps the session', async () => {
    const hook = await opened1();
    service.answer('heartbeat', failure(500));
    await beat();
    expect(hook.result.current.talk).toMatchObject({ session: { id: 's1' }, error: null });
  });
});

describe('late answers', () => {
  // Each step is asked for session s1, which is replaced by s2 before the answer arrives.
  it.each<[string, string, (talk: TalkSessionValue) => Promise<unknown>, Planned]>([
    ['a heartbeat that finds s1 ended', 'heartbeat', (talk) => talk.refresh(), GONE],
    ['a heartbeat answered with s1', 'heartbeat', (talk) => talk.refresh(), sessionAnswer('s1')],
    ['a mode change that finds s1 ended', 'heartbeat', (talk) => talk.setMode('VideoOff'), GONE],
    [
      'a mode change answered with s1',
      'heartbeat',
      (talk) => talk.setMode('VideoOff'),
      sessionAnswer('s1'),
    ],
    ['an end of s1', 'end', (talk) => talk.end(), sessionAnswer('s1')],
    ['a failed end of s1', 'end', (talk) => talk.end(), failure(500)],
  ])('%s leaves the newer session alone', async (_, path, step, answer) => {
    const hook = await opened1();
    service.answer(path, 'hold');
    void begin(hook, step);
    await settle();
    act(() => hook.result.current.talk.adopt(normalizeTalkSession({ id: 's2' })));
    act(() => service.held[0]!.settle(answer));
    await settle();
    expect(hook.result.current.talk).toMatchObject({ session: { id: 's2' }, error: null });
  });
});

describe('modes', () => {
  it('asks for a call when switching from chat to video and keeps the session', async () => {
    service.answer('open', opened('s1', null));
    const hook = await opened1();
    service.answer('open', opened('s-other', CALL));
    await run(hook, (talk) => talk.setMode('VideoOn'));
    expect(service.to('heartbeat').map((call) => call.body)).toEqual([
      { gameSessionId: 'g1', sessionId: 's1', mode: 'VideoOn', talkSeconds: 0 },
    ]);
    expect(service.to('open').at(-1)!.body).toMatchObject({ mode: 'VideoOn' });
    expect(hook.result.current.talk).toMatchObject({
      mode: 'VideoOn',
      call: CALL,
      session: { id: 's1' },
    });
  });

  it('hangs up the held session’s call when switching to chat', async () => {
    const hook = await opened1('VideoOff');
    await joinLive(hook);
    await run(hook, (talk) => talk.setMode('Text'));
    expect(hook.result.current.live.live).toBeNull();
    expect(service.to('heartbeat').at(-1)!.body).toMatchObject({ mode: 'Text' });
  });

  it('leaves another session’s call running when switching to chat', async () => {
    const hook = await opened1('VideoOff');
    await joinLive(hook, 's9', 'call-9');
    await run(hook, (talk) => talk.setMode('Text'));
    expect(hook.result.current.live.live?.sessionId).toBe('s9');
  });

  it('goes back to chat and says so when the held session’s call ends', async () => {
    const hook = await opened1('VideoOn');
    await joinLive(hook);
    await act(async () => fake.video.end(CALL));
    await settle();
    expect(hook.result.current.talk.mode).toBe('Text');
    expect(service.to('heartbeat').map((call) => call.body)).toEqual([
      expect.objectContaining({ sessionId: 's1', mode: 'Text' }),
    ]);
  });

  it('shows a failed switch', async () => {
    const hook = await opened1();
    service.answer('heartbeat', failure(500, 'boom', 'Broken'));
    await run(hook, (talk) => talk.setMode('VideoOff'));
    expect(hook.result.current.talk.error).toBe('Broken (boom)');
  });
});

describe('starting and ending', () => {
  it('starts once while a start is out', async () => {
    service.answer('open', opened(null));
    const hook = await opened1();
    service.answer('open', 'hold');
    const first = begin(hook, (talk) => talk.start());
    const second = begin(hook, (talk) => talk.start());
    await settle();
    expect(hook.result.current.talk.starting).toBe(true);
    act(() => service.held[0]!.settle(opened('s3')));
    await act(() => Promise.all([first, second]));
    expect(
      service.to('open').map((call) => (call.body as { startIfNone?: boolean }).startIfNone),
    ).toEqual([undefined, true]);
    expect(hook.result.current.talk).toMatchObject({ starting: false, session: { id: 's3' } });
  });

  it('ends the session, hangs up its call and returns the ended session', async () => {
    const hook = await opened1('VideoOff');
    await joinLive(hook);
    service.answer('end', sessionAnswer('s1', { endedUtc: '2026-03-01T10:00:00Z' }));
    const ended = await run(hook, (talk) => talk.end());
    expect(ended?.endedUtc).toBe('2026-03-01T10:00:00Z');
    expect(service.to('end').map((call) => call.body)).toEqual([{ sessionId: 's1' }]);
    expect(hook.result.current.talk).toMatchObject({ session: null, call: null, mode: 'Text' });
    expect(hook.result.current.live.live).toBeNull();
  });

  it('keeps the session and shows why when ending fails', async () => {
    const hook = await opened1();
    service.answer('end', failure(409, undefined, 'Not now'));
    expect(await run(hook, (talk) => talk.end())).toBeNull();
    expect(hook.result.current.talk).toMatchObject({ session: { id: 's1' }, error: 'Not now' });
  });

  it.each<[string, (talk: TalkSessionValue) => Promise<void>, string]>([
    ['recording on', (talk) => talk.setRecording(true), 'sessions/s1/recording/start'],
    ['recording off', (talk) => talk.setRecording(false), 'sessions/s1/recording/stop'],
    ['transcription on', (talk) => talk.setTranscription(true), 'sessions/s1/transcription/start'],
    ['transcription off', (talk) => talk.setTranscription(false), 'sessions/s1/transcription/stop'],
  ])('switches %s and takes the answer', async (_, step, path) => {
    const hook = await opened1();
    service.answer(path, sessionAnswer('s1', { recordingLive: true }));
    await run(hook, step);
    expect(service.to(path)).toHaveLength(1);
    expect(hook.result.current.talk.session?.recordingLive).toBe(true);
  });
});

describe('chat messages', () => {
  it('makes sure of a session before a message only when none is held', async () => {
    service.answer('open', opened(null));
    const hook = await opened1();
    service.answer('sessions/ensure', opened('s4'));
    await run(hook, (talk) => talk.ensureForMessage());
    await run(hook, (talk) => talk.ensureForMessage());
    expect(service.to('sessions/ensure')).toHaveLength(1);
    expect(hook.result.current.talk.session?.id).toBe('s4');
  });

  it('sends the message anyway when the service cannot record it', async () => {
    service.answer('open', opened(null));
    const hook = await opened1();
    service.answer('sessions/ensure', failure(500));
    service.answer('wrote', failure(500));
    await run(hook, (talk) => talk.ensureForMessage());
    await run(hook, (talk) => talk.noteWrote('2026-03-01T10:00:00Z'));
    expect(service.to('wrote').map((call) => call.body)).toEqual([
      { ...TARGET, identityId: 'i1', gameSessionId: 'g1', sentUtc: '2026-03-01T10:00:00Z' },
    ]);
    expect(hook.result.current.talk.error).toBeNull();
  });
});

describe('leaving the screen', () => {
  it.each<[string, string | null, string, unknown]>([
    ['with a session', 's1', 'leave', { sessionId: 's1', gameSessionId: 'g1' }],
    ['without a session', null, 'away', { ...TARGET, gameSessionId: 'g1' }],
  ])('%s reports it', async (_, sessionId, path, body) => {
    service.answer('open', opened(sessionId));
    const hook = await opened1();
    hook.closeScreen();
    await settle();
    expect(service.to(path).map((call) => call.body)).toEqual([body]);
    expect(service.to(path === 'leave' ? 'away' : 'leave')).toEqual([]);
  });

  it('leaves the report to the live call while it runs for the held session', async () => {
    const hook = await opened1('VideoOff');
    await joinLive(hook);
    hook.closeScreen();
    await settle();
    expect(service.to('leave')).toEqual([]);
    expect(service.to('away')).toEqual([]);
    await act(() => hook.result.current.live.hangUp());
    await settle();
    expect(service.to('leave').map((call) => call.body)).toEqual([
      { sessionId: 's1', gameSessionId: 'g1' },
    ]);
  });
});

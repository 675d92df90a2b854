import { act, render, renderHook, screen } from '@testing-library/react';
import type { ReactNode } from 'react';
import { refusesOutsideProvider } from '../../foundation/session/heldCalls';
import { recordServiceCalls, type SentCall } from '../../foundation/transport/testing';
import type { CallParticipant, VideoClient } from '../kit';
import { createFakeKit, type FakeKit } from '../kit/fake/fakeKit';
import type { JoinRequest } from './liveCall';
import { LiveCallAudio } from './LiveCallAudio';
import { LiveCallProvider, useLiveCall, type LiveCallValue } from './LiveCallProvider';
import { METER_TICK_MS } from './useTalkMeter';

vi.mock('../../foundation/session/AuthProvider', () => ({ useAuth: () => ({ token: 'tok' }) }));
vi.mock('../../foundation/appSession/SessionProvider', () => ({
  useAppSession: () => ({ sessionId: 'g1' }),
}));

const ME = { id: 'me', name: 'Me', image: null };
const OTHER = { id: 'u2', name: 'Bo', image: null };
const TARGET = { kind: 'Circle', id: 'c1', name: 'Hikers' } as const;
const request = (sessionId: string, callId = 'call-1', video = false): JoinRequest => ({
  target: TARGET,
  sessionId,
  callType: 'default',
  callId,
  video,
});

let fake: FakeKit;
let client: VideoClient;
let sent: SentCall[];

const leaves = () => sent.filter((call) => call.path === '/api/mobile/talk/leave');

function start(videoClient: VideoClient | null = client) {
  const wrapper = ({ children }: { children: ReactNode }) => (
    <LiveCallProvider videoClient={videoClient}>{children}</LiveCallProvider>
  );
  return renderHook(() => useLiveCall(), { wrapper });
}

type Hook = ReturnType<typeof start>;

async function run<T>(hook: Hook, step: (value: LiveCallValue) => Promise<T>): Promise<T> {
  let result!: T;
  await act(async () => {
    result = await step(hook.result.current);
  });
  return result;
}

beforeEach(() => {
  fake = createFakeKit();
  client = fake.createVideoClient(
    {
      apiKey: 'k',
      user: ME,
      userType: 'authenticated',
      tokenProvider: async () => 't',
      rejectCallWhenBusy: true,
    },
    { url: 'ws://x/provider', iceServers: [] },
  );
  sent = recordServiceCalls(() => ({}));
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('joining', () => {
  it('refuses to be used outside its provider', () => {
    refusesOutsideProvider(useLiveCall, 'useLiveCall must be used inside <LiveCallProvider>');
  });

  it('joins with the microphone on and the camera as asked', async () => {
    const hook = start();
    expect(await run(hook, (live) => live.join(request('s1', 'call-1', true)))).toBe(true);
    const live = hook.result.current.live!;
    expect(live).toMatchObject({ sessionId: 's1', wantVideo: true, video: true });
    expect(live.call.state).toBe('joined');
    expect([live.call.microphoneOn, live.call.cameraOn]).toEqual([true, true]);
    expect(hook.result.current.joining).toBe(false);
  });

  it('only updates the session and target when the call is already live', async () => {
    const hook = start();
    await run(hook, (live) => live.join(request('s1')));
    const call = hook.result.current.live!.call;
    const join = vi.spyOn(call, 'join');
    const renamed = { ...request('s2'), target: { ...TARGET, name: 'Walkers' } };
    expect(await run(hook, (live) => live.join(renamed))).toBe(true);
    expect(join).not.toHaveBeenCalled();
    expect(hook.result.current.live).toMatchObject({ sessionId: 's2', target: renamed.target });
    expect(leaves()).toEqual([]);
  });

  it('keeps a voice call when the camera will not start, and says so', async () => {
    fake.video.failDevice('camera', 'no camera');
    const hook = start();
    expect(await run(hook, (live) => live.join(request('s1', 'call-1', true)))).toBe(false);
    expect(hook.result.current.live).toMatchObject({
      wantVideo: true,
      video: false,
      cameraUnavailable: true,
    });
    expect(hook.result.current.error).toBeNull();
  });

  it.each<[string, (kit: FakeKit) => void, VideoClient | null | undefined, string]>([
    ['without a video client', () => {}, null, 'no video client'],
    [
      'when the microphone fails',
      (kit) => kit.video.failDevice('microphone', 'mic busy'),
      undefined,
      'mic busy',
    ],
  ])('fails %s, leaving no live call', async (_, arrange, videoClient, message) => {
    arrange(fake);
    const hook = start(videoClient === undefined ? client : videoClient);
    expect(await run(hook, (live) => live.join(request('s1')))).toBe(false);
    expect(hook.result.current).toMatchObject({ live: null, joining: false, error: message });
    act(() => hook.result.current.clearError());
    expect(hook.result.current.error).toBeNull();
  });

  it('leaves the former call before joining another, and tells who listens', async () => {
    const hook = start();
    const ended = vi.fn();
    hook.result.current.subscribeEnded(ended);
    await run(hook, (live) => live.join(request('s1', 'call-1')));
    const first = hook.result.current.live!.call;
    await run(hook, (live) => live.join(request('s2', 'call-2')));
    expect(first.state).toBe('left');
    expect(hook.result.current.live).toMatchObject({ sessionId: 's2', callId: 'call-2' });
    expect(ended.mock.calls).toEqual([['s1']]);
    expect(leaves().map((call) => call.body)).toEqual([{ sessionId: 's1', gameSessionId: 'g1' }]);
  });

  it('runs steps one after another: a hang-up asked during a join ends that call', async () => {
    const hook = start();
    let joined!: Promise<boolean>;
    let hungUp!: Promise<void>;
    act(() => {
      joined = hook.result.current.join(request('s1'));
      hungUp = hook.result.current.hangUp();
    });
    await act(async () => {
      await Promise.all([joined, hungUp]);
    });
    expect(await joined).toBe(true);
    expect(hook.result.current.live).toBeNull();
    expect(fake.video.participants({ type: 'default', id: 'call-1' })).toEqual([]);
  });
});

describe('leaving', () => {
  it('tells ended-listeners once, and reports the leaving unless a screen holds the session', async () => {
    const hook = start();
    const ended = vi.fn();
    hook.result.current.subscribeEnded(ended);
    await run(hook, (live) => live.join(request('s1')));
    const release = hook.result.current.attach('s1');
    await run(hook, (live) => live.hangUp());
    expect(leaves()).toEqual([]);
    release();
    release(); // a second release must not undo another screen's hold
    await run(hook, (live) => live.join(request('s1')));
    await run(hook, (live) => live.hangUp());
    await run(hook, (live) => live.hangUp());
    expect(ended.mock.calls).toEqual([['s1'], ['s1']]);
    expect(leaves()).toHaveLength(1);
  });

  it('keeps the hold while another screen still holds the same session', async () => {
    const hook = start();
    await run(hook, (live) => live.join(request('s1')));
    const first = hook.result.current.attach('s1');
    hook.result.current.attach('s1');
    first();
    await run(hook, (live) => live.hangUp());
    expect(leaves()).toEqual([]);
  });

  it('leaves without leaving again when the provider ended the call', async () => {
    const hook = start();
    const ended = vi.fn();
    hook.result.current.subscribeEnded(ended);
    await run(hook, (live) => live.join(request('s1')));
    const leave = vi.spyOn(hook.result.current.live!.call, 'leave');
    await act(async () => fake.video.end({ type: 'default', id: 'call-1' }));
    expect(hook.result.current.live).toBeNull();
    expect(leave).not.toHaveBeenCalled();
    expect(ended.mock.calls).toEqual([['s1']]);
    expect(leaves()).toHaveLength(1);
  });

  it('leaves the call when its video client goes', async () => {
    const hook = start();
    await run(hook, (live) => live.join(request('s1')));
    const call = hook.result.current.live!.call;
    await act(async () => hook.unmount());
    expect(call.state).toBe('left');
  });
});

describe('camera', () => {
  it('switches off and on, and marks a camera that will not start', async () => {
    const hook = start();
    expect(await run(hook, (live) => live.setVideo(true))).toBe(false);
    await run(hook, (live) => live.join(request('s1', 'call-1', true)));
    expect(await run(hook, (live) => live.setVideo(false))).toBe(true);
    expect(hook.result.current.live).toMatchObject({ wantVideo: false, video: false });
    fake.video.failDevice('camera', 'gone');
    expect(await run(hook, (live) => live.setVideo(true))).toBe(false);
    expect(hook.result.current.live).toMatchObject({
      wantVideo: true,
      video: false,
      cameraUnavailable: true,
    });
    fake.video.failDevice('camera', null);
    expect(await run(hook, (live) => live.setVideo(true))).toBe(true);
    expect(hook.result.current.live).toMatchObject({
      wantVideo: true,
      video: true,
      cameraUnavailable: false,
    });
  });
});

describe('talk seconds', () => {
  it('continue across re-joins of one session, never go down, and start over for another', async () => {
    const hook = start();
    const { reportTalkSeconds: report, talkSecondsOf: of } = hook.result.current;
    report(9); // no live call: nothing to count
    await run(hook, (live) => live.join(request('s1')));
    report(5);
    report(3);
    expect(of('s1')).toBe(5);
    await run(hook, (live) => live.hangUp());
    await run(hook, (live) => live.join(request('s1')));
    report(2);
    expect(of('s1')).toBe(7);
    await run(hook, (live) => live.join(request('s2', 'call-2')));
    expect([of('s1'), of('s2')]).toEqual([0, 0]);
  });

  it('count half a second for every look that finds the member speaking', async () => {
    vi.useFakeTimers();
    const hook = start();
    await run(hook, (live) => live.join(request('s1')));
    await act(async () => fake.video.setSpeaking({ type: 'default', id: 'call-1' }, ME.id, true));
    await act(async () => vi.advanceTimersByTime(METER_TICK_MS * 5));
    expect(hook.result.current.talkSecondsOf('s1')).toBe(2);
    await act(async () => fake.video.setSpeaking({ type: 'default', id: 'call-1' }, ME.id, false));
    await act(async () => vi.advanceTimersByTime(METER_TICK_MS * 4));
    expect(hook.result.current.talkSecondsOf('s1')).toBe(2);
  });
});

describe('remote audio', () => {
  const stream = {} as MediaStream;
  const participant = (userId: string, fields: Partial<CallParticipant>): CallParticipant => ({
    userId,
    name: userId,
    image: null,
    isLocal: false,
    speaking: false,
    isDominantSpeaker: false,
    sendAudioAllowed: true,
    audioOn: true,
    videoOn: false,
    audioStream: stream,
    videoStream: null,
    remoteAudioEnabled: true,
    joinedAt: null,
    ...fields,
  });

  it('plays each other participant with a stream whose audio is on here', async () => {
    const call = client.call({ type: 'default', id: 'call-1' });
    function Joiner() {
      const { join, live } = useLiveCall();
      return live ? (
        <LiveCallAudio />
      ) : (
        <button onClick={() => void join(request('s1'))}>join</button>
      );
    }
    render(
      <LiveCallProvider videoClient={client}>
        <Joiner />
      </LiveCallProvider>,
    );
    await act(async () => screen.getByRole('button').click());
    // The fake carries no media, so this call's list is set by hand; the fake's own updates are
    // dropped.
    Object.defineProperty(call, 'participants', {
      set: () => {},
      get: () => [
        participant('me', { isLocal: true }),
        participant('u2', {}),
        participant('u3', { remoteAudioEnabled: false }),
        participant('u4', { audioStream: null }),
      ],
    });
    await act(async () => fake.video.join({ type: 'default', id: 'call-1' }, OTHER));
    const players = document.querySelectorAll('audio');
    expect([...players].map((player) => player.dataset.userId)).toEqual(['u2']);
    expect((players[0] as HTMLAudioElement & { srcObject: unknown }).srcObject).toBe(stream);
    expect(players[0]).toHaveAttribute('autoplay');
  });
});

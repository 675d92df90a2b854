import { act, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import type { SessionStatus } from '../foundation/navigation/accessGroups';
import { refusesOutsideProvider } from '../foundation/session/heldCalls';
import { StorageKeys } from '../foundation/session/storageKeys';
import { setOffline } from '../foundation/transport/offline';
import { createFakeKit, type FakeKit, type KitRecord } from './kit/fake/fakeKit';
import { loadTalkCache, saveTalkCache } from './talkCache';
import { failure, stubTalkService, type TalkService } from './testing';
import { TalkProvider, useTalk, type TalkValue } from './TalkProvider';

const world = vi.hoisted(() => ({
  auth: { status: 'signedIn' as string, token: 'tok' as string | null },
  selected: null as { id: string; name: string; imageUrl: string | null } | null,
}));
vi.mock('../foundation/session/AuthProvider', () => ({ useAuth: () => world.auth }));
vi.mock('../resonance/identity/IdentityProvider', () => ({
  useIdentity: () => ({ selected: world.selected }),
}));
vi.mock('../foundation/appSession/SessionProvider', () => ({
  useAppSession: () => ({ sessionId: null }),
}));
vi.mock('../foundation/i18n/I18nProvider', () => ({
  useTranslation: () => ({ locale: 'en', t: (key: string) => `t:${key}` }),
}));

const ANN = { id: 'i1', name: 'Ann', imageUrl: 'https://x/ann.png' };
const credentials = (userId: string) => ({ body: { token: `pt-${userId}`, apiKey: 'k', userId } });
const CACHED = { apiKey: 'k', userId: 'u-1', identityId: 'i1', name: 'Ann', image: null };

let fake: FakeKit;
let service: TalkService;
const loadKit = async () => fake;

beforeEach(() => {
  world.auth = { status: 'signedIn', token: 'tok' };
  world.selected = ANN;
  fake = createFakeKit();
  service = stubTalkService();
  service.answer('token', credentials('u-1'));
});

afterEach(() => {
  vi.unstubAllGlobals();
  localStorage.clear();
  setOffline(false);
});

function start(videoSupported = true) {
  const published: (string | null)[] = [];
  const wrapper = ({ children }: { children: ReactNode }) => (
    <TalkProvider loadKit={loadKit} videoSupported={videoSupported}>
      {children}
    </TalkProvider>
  );
  const hook = renderHook(
    () => {
      const talk = useTalk();
      published.push(talk.userId);
      return talk;
    },
    { wrapper },
  );
  return Object.assign(hook, { published });
}

type Hook = ReturnType<typeof start>;

const connect = (hook: Hook) => act(() => hook.result.current.connect());
const until = (hook: Hook, status: TalkValue['status']) =>
  waitFor(() => expect(hook.result.current.status).toBe(status));
const kinds = () => fake.records.map(recordLine);
function recordLine(record: KitRecord) {
  if (record.kind === 'video.create') return `${record.kind} ${record.options.user.id}`;
  return `${record.kind} ${record.userId}`;
}
// The first connect of the chat user waits until the test settles it.
async function startWithConnectHeld() {
  const held = fake.holdNextConnect();
  const hook = start();
  await connect(hook);
  await waitFor(() => expect(held.reached).toBe(true));
  return { hook, held };
}

const tokenCalls = () => service.sent.filter((call) => call.path.includes('/talk/token'));

describe('TalkProvider', () => {
  it('refuses to be used outside its provider', () => {
    refusesOutsideProvider(useTalk, 'useTalk must be used inside <TalkProvider>');
  });

  it.each<[string, () => void]>([
    ['an identity only this device knows', () => (world.selected = { ...ANN, id: 'local-1' })],
    ['no identity', () => (world.selected = null)],
    ['a signed-out member', () => (world.auth = { status: 'signedOut', token: null })],
    ['no token yet', () => (world.auth = { status: 'signedIn', token: null })],
  ])('stays idle for %s', async (_, arrange) => {
    arrange();
    saveTalkCache({ ...CACHED, identityId: 'local-1' });
    const hook = start();
    await connect(hook);
    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
    expect(hook.result.current.status).toBe('idle');
    expect(service.sent).toEqual([]);
    expect(fake.records).toEqual([]);
  });

  it('waits until talk is wanted', async () => {
    const hook = start();
    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
    expect(tokenCalls()).toEqual([]);
    await connect(hook);
    await until(hook, 'connected');
  });

  it('connects the chat user and a video client with fresh credentials, caching them without the token', async () => {
    const hook = start();
    await connect(hook);
    await until(hook, 'connected');
    const talk = hook.result.current;
    expect(talk).toMatchObject({ error: null, userId: 'u-1', videoSupported: true, kit: fake });
    expect(talk.chatClient).toBe(fake.chatClients[0]);
    expect(talk.videoClient).toBe(fake.videoClients[0]);
    expect(kinds()).toEqual(['chat.connectUser u-1', 'video.create u-1']);
    expect(fake.videoClients[0]!.options).toMatchObject({
      apiKey: 'k',
      user: { id: 'u-1', name: 'Ann', image: 'https://x/ann.png' },
      userType: 'authenticated',
      rejectCallWhenBusy: true,
    });
    // The provider asks the token provider, which fetches a fresh token for the identity.
    expect(fake.chatClients[0]!.token).toBe('pt-u-1');
    expect(tokenCalls().at(-1)!.path).toBe('/api/mobile/talk/token?identityId=i1');
    expect(loadTalkCache()).toEqual({ ...CACHED, image: 'https://x/ann.png' });
    expect(localStorage.getItem(StorageKeys.talkCache)).not.toContain('pt-u-1');
  });

  it('makes no video client where calls cannot run', async () => {
    const hook = start(false);
    await connect(hook);
    await until(hook, 'connected');
    expect(hook.result.current.videoClient).toBeNull();
    expect(kinds()).toEqual(['chat.connectUser u-1']);
  });

  it.each([
    ['the code talk_not_configured', failure(400, 'talk_not_configured'), 'unavailable'],
    ['the status 503', failure(503), 'unavailable'],
    ['another code', failure(403, 'forbidden', 'Not allowed'), 'failed'],
    [
      'wording that only mentions talk_not_configured',
      failure(500, 'x', 'talk_not_configured'),
      'failed',
    ],
    ['wording that only mentions 503', failure(502, undefined, 'upstream said 503'), 'failed'],
  ])('tells credentials refused with %s as %s', async (_, answer, status) => {
    service.answer('token', answer);
    const hook = start();
    await connect(hook);
    await until(hook, status as TalkValue['status']);
    expect(hook.result.current.error).toEqual(expect.any(String));
    expect(hook.result.current.chatClient).toBeNull();
  });

  it('shows the failure of the server’s sentence and code', async () => {
    service.answer('token', failure(403, 'forbidden', 'Not allowed'));
    const hook = start();
    await connect(hook);
    await until(hook, 'failed');
    expect(hook.result.current.error).toBe('Not allowed (forbidden)');
  });

  it('fails when the provider refuses fresh credentials, and tries again on the next connect', async () => {
    fake.failNextConnect('refused');
    const hook = start();
    await connect(hook);
    await until(hook, 'failed');
    expect(hook.result.current).toMatchObject({ error: 'refused', chatClient: null });
    await connect(hook);
    await until(hook, 'connected');
  });

  it('connects read-only from this identity’s cache while the service is out of reach, and afresh once it is back', async () => {
    saveTalkCache(CACHED);
    service.answer('token', 'unreachable');
    const hook = start(); // wanted at start: this identity has talked here before
    await until(hook, 'offline');
    expect(hook.result.current).toMatchObject({ userId: 'u-1', videoClient: null });
    expect(hook.result.current.chatClient).not.toBeNull();
    // The chat user was tried with the token provider, which cannot reach the service either.
    expect(kinds()).toEqual(['chat.connectUser u-1']);

    service.answer('token', credentials('u-1'));
    act(() => setOffline(false));
    await until(hook, 'connected');
    expect(hook.result.current.videoClient).not.toBeNull();
    expect(kinds()).toEqual([
      'chat.connectUser u-1',
      'chat.disconnectUser u-1',
      'chat.connectUser u-1',
      'video.create u-1',
    ]);
  });

  it('never uses the cache of another identity', async () => {
    saveTalkCache({ ...CACHED, identityId: 'i2' });
    service.answer('token', 'unreachable');
    const hook = start();
    await connect(hook);
    await until(hook, 'failed');
    expect(fake.records).toEqual([]);
  });

  it('tears down before connecting the next identity, and a cancelled attempt publishes nothing', async () => {
    const { hook, held } = await startWithConnectHeld();
    service.answer('token', credentials('u-3'));
    world.selected = { id: 'i3', name: 'Cy', imageUrl: null };
    hook.rerender();
    await act(async () => held.succeed());
    await until(hook, 'connected');
    expect(hook.result.current.userId).toBe('u-3');
    expect(hook.published).not.toContain('u-1');
    expect(kinds()).toEqual([
      'chat.connectUser u-1',
      'chat.disconnectUser u-1',
      'chat.connectUser u-3',
      'video.create u-3',
    ]);
  });

  it('goes idle and disconnects when the identity becomes one only this device knows', async () => {
    const { hook, held } = await startWithConnectHeld();
    world.selected = { ...ANN, id: 'local-2' };
    hook.rerender();
    await act(async () => held.succeed());
    await waitFor(() => expect(kinds()).toContain('chat.disconnectUser u-1'));
    expect(hook.result.current).toMatchObject({ status: 'idle', chatClient: null, userId: null });
  });

  it('forgets the cached credentials on signing out', async () => {
    saveTalkCache(CACHED);
    world.auth = { status: 'signedOut' satisfies SessionStatus, token: null };
    start();
    await waitFor(() => expect(loadTalkCache()).toBeNull());
  });
});

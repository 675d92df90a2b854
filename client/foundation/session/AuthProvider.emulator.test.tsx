// The sign-in session against the real service emulator.
import { act, render, waitFor } from '@testing-library/react';
import { useAccountStanding, clearStanding } from '../gates/standing';
import { setOffline } from '../transport/offline';
import { AuthProvider, useAuth, type AuthValue } from './AuthProvider';
import { takeAdoptedSession } from './adoptedSession';
import { loadClaimToken } from './claimToken';
import { MemberSettingsProvider } from './MemberSettingsProvider';
import { loadSession, saveSession } from './session';
import { StartupWelcomeProvider, useStartupWelcome } from './StartupWelcomeProvider';
import { StorageKeys } from './storageKeys';
import { startEmulator, type TestEmulator } from './testEmulator';

const service = vi.hoisted(() => ({ base: '' }));
vi.mock('../buildInfo', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../buildInfo')>()),
  get API_BASE_URL() {
    return service.base;
  },
}));

const HOUR = 3_600_000;
let emulator: TestEmulator;

beforeAll(async () => {
  emulator = await startEmulator();
  service.base = emulator.base;
}, 30_000);

afterAll(() => emulator?.stop());

afterEach(async () => {
  await emulator.control('reset');
  localStorage.clear();
  act(() => clearStanding());
  setOffline(false);
  vi.restoreAllMocks();
});

interface Seen {
  auth: AuthValue;
  tokens: (string | null)[];
  showWelcome: boolean;
  standing: ReturnType<typeof useAccountStanding>;
}

// Mounts the session as the app does and keeps what it published.
function mount() {
  const seen = { tokens: [] } as unknown as Seen;
  function Probe() {
    seen.auth = useAuth();
    seen.tokens.push(seen.auth.token);
    seen.showWelcome = useStartupWelcome().showWelcome;
    seen.standing = useAccountStanding();
    return null;
  }
  const view = render(
    <AuthProvider>
      <MemberSettingsProvider>
        <StartupWelcomeProvider>
          <Probe />
        </StartupWelcomeProvider>
      </MemberSettingsProvider>
    </AuthProvider>,
  );
  const settled = async () => {
    await waitFor(() => expect(seen.auth.status).not.toBe('loading'));
    return seen;
  };
  return { seen, settled, unmount: view.unmount };
}

const registerBody = (nickname: string) => ({ nickname, deviceId: 'other-device' });

interface Registered {
  uniquePlayerId: string;
  token: string;
  claimToken: string;
}

async function registeredMember(email: string) {
  const player = await emulator.call<Registered>(
    'POST',
    '/api/mobile/register',
    registerBody('Wren'),
  );
  await emulator.call('POST', '/api/mobile/claim', {
    claimToken: player.claimToken,
    email,
    password: 'correct horse',
    agreesToTermsAndPrivacy: true,
  });
  return player;
}

// The emulator keeps its players for the whole file, so every test takes addresses of its own.
let mailboxes = 0;
const newEmail = (name: string) => `${name}-${++mailboxes}@example.org`;

const registerCalls = (spy: { mock: { calls: unknown[][] } }) =>
  spy.mock.calls.filter(([url]) => String(url).endsWith('/api/mobile/register')).length;

describe('registration', () => {
  it('signs in, keeps the claim token, and stays signed in after a restart', async () => {
    const first = mount();
    const { auth } = await first.settled();
    expect(auth.status).toBe('signedOut');

    let ok = false;
    await act(async () => {
      ok = await first.seen.auth.register({ nickname: '  Wren Ashby ' });
    });
    expect(ok).toBe(true);
    expect(first.seen.auth).toMatchObject({
      status: 'signedIn',
      startedSignedIn: false,
      nickname: 'Wren Ashby',
    });
    expect(first.seen.showWelcome).toBe(false);
    const { playerId, token } = first.seen.auth;
    expect(await loadClaimToken()).toEqual(expect.any(String));
    first.unmount();

    const second = mount();
    const after = await second.settled();
    expect(after.auth).toMatchObject({
      status: 'signedIn',
      startedSignedIn: true,
      playerId,
      token,
    });
    expect(after.showWelcome).toBe(true);
    const status = await emulator.call<{ isUnclaimed: boolean }>(
      'GET',
      '/api/mobile/status',
      undefined,
      token!,
    );
    expect(status.isUnclaimed).toBe(true);
  });

  // The proof of the address that the sign-up screens obtain before registering.
  async function signupTicketFor(email: string): Promise<string> {
    const { verificationId } = await emulator.call<{ verificationId: string }>(
      'POST',
      '/api/mobile/signup/email/start',
      { email },
    );
    const { code } = await emulator.call<{ code: string }>(
      'GET',
      `/__test/outbox?to=${encodeURIComponent(email)}`,
    );
    const { signupTicket } = await emulator.call<{ signupTicket: string }>(
      'POST',
      '/api/mobile/signup/email/check',
      { verificationId, code },
    );
    return signupTicket;
  }

  it('claims the account of a sign-up and forgets the claim token', async () => {
    const { seen, settled } = mount();
    await settled();
    const email = newEmail('wren');
    const signup = { email, password: 'correct horse', ticket: await signupTicketFor(email) };
    await act(async () => void (await seen.auth.register({ nickname: 'Wren', signup })));
    expect(seen.auth.status).toBe('signedIn');
    expect(await loadClaimToken()).toBeNull();
    const status = await emulator.call<{ email: string }>(
      'GET',
      '/api/mobile/status',
      undefined,
      seen.auth.token!,
    );
    expect(status.email).toBe(email);
  });

  it('after a failed claim, tries the claim again instead of registering a second player', async () => {
    const takenEmail = newEmail('taken');
    await registeredMember(takenEmail);
    const fetchSpy = vi.spyOn(globalThis, 'fetch');
    const { seen, settled } = mount();
    await settled();

    let ok = true;
    const taken = { email: takenEmail, password: 'correct horse' };
    await act(
      async () => void (ok = await seen.auth.register({ nickname: 'Wren', signup: taken })),
    );
    expect(ok).toBe(false);
    expect(seen.auth).toMatchObject({ status: 'signedOut', error: 'errors.generic' });
    expect(await loadSession()).toBeNull();
    expect(await loadClaimToken()).toEqual(expect.any(String));

    const fresh = { email: newEmail('fresh'), password: 'correct horse' };
    await act(
      async () => void (ok = await seen.auth.register({ nickname: 'Wren', signup: fresh })),
    );
    expect(ok).toBe(true);
    expect(registerCalls(fetchSpy)).toBe(1);
    expect(seen.auth.error).toBeNull();
  });

  it('shows a network failure as such', async () => {
    await emulator.control('offline', { offline: true });
    const { seen, settled } = mount();
    await settled();
    await act(async () => void (await seen.auth.register({ nickname: 'Wren' })));
    expect(seen.auth).toMatchObject({ status: 'signedOut', error: 'errors.network' });
  });
  it('tells the service about the app, the device and the first session', async () => {
    const fetchSpy = vi.spyOn(globalThis, 'fetch');
    const { seen, settled } = mount();
    await settled();
    await act(async () => void (await seen.auth.register({ nickname: 'Wren' })));
    const [, init] = fetchSpy.mock.calls.find(([url]) =>
      String(url).endsWith('/api/mobile/register'),
    )!;
    const body = JSON.parse(String(init!.body));
    expect(body).toMatchObject({
      nickname: 'Wren',
      deviceId: localStorage.getItem(StorageKeys.deviceId),
      app: 'KestrineRN',
      appVersion: '1.0.0',
      changeset: 888,
      device: 'Web',
      hardwareId: null,
      hasArousedByMovement: false,
      hasArousedByTapping: false,
      facts: expect.objectContaining({ screenWidth: expect.any(Number) }),
    });
    expect(body.rawDevice.length).toBeLessThanOrEqual(64);
    expect(takeAdoptedSession()).toEqual(expect.any(String));
    expect(takeAdoptedSession()).toBeNull();
  });
});

describe('adopting a session obtained elsewhere', () => {
  it('replaces what was stored and signs in', async () => {
    await saveSession({
      playerId: 'old',
      token: 'old-token',
      nickname: 'Old',
      imageUrl: 'https://x/old.jpg',
    });
    const { seen, settled } = mount();
    await settled();

    let ok = true;
    await act(
      async () => void (ok = await seen.auth.adoptAccount({ uniquePlayerId: 'p-2', token: null })),
    );
    expect(ok).toBe(false);

    const account = {
      uniquePlayerId: 'p-2',
      token: 't-2',
      nickname: 'Ash',
      gameSessionId: 'g-2',
      claimToken: 'c-2',
    };
    await act(async () => void (ok = await seen.auth.adoptAccount(account)));
    expect(ok).toBe(true);
    expect(seen.auth).toMatchObject({
      status: 'signedIn',
      startedSignedIn: false,
      playerId: 'p-2',
      nickname: 'Ash',
      imageUrl: null,
    });
    expect(await loadSession()).toMatchObject({ playerId: 'p-2', token: 't-2', imageUrl: null });
    expect(await loadClaimToken()).toBe('c-2');
    expect(takeAdoptedSession()).toBe('g-2');
  });
});

describe('start-up with a stored token', () => {
  async function storedPlayer(issuedHoursAgo: number) {
    const player = await emulator.call<Registered>(
      'POST',
      '/api/mobile/register',
      registerBody('Wren'),
    );
    await saveSession(
      { playerId: player.uniquePlayerId, token: 'stored-token', nickname: 'Wren' },
      Date.now() - issuedHoursAgo * HOUR,
    );
    return player;
  }

  it('uses a token issued 22 hours ago as it is', async () => {
    await storedPlayer(22);
    const fetchSpy = vi.spyOn(globalThis, 'fetch');
    const seen = await mount().settled();
    expect(seen.auth).toMatchObject({
      status: 'signedIn',
      token: 'stored-token',
      nickname: 'Wren',
    });
    expect(fetchSpy.mock.calls.some(([url]) => String(url).endsWith('/api/auth'))).toBe(false);
  });

  it('renews a token issued 24 hours ago before anything sees it', async () => {
    await storedPlayer(24);
    const seen = await mount().settled();
    expect(seen.auth.status).toBe('signedIn');
    expect(seen.tokens).not.toContain('stored-token');
    expect(seen.auth.token).toEqual(expect.any(String));
    expect((await loadSession())?.token).toBe(seen.auth.token);
    await emulator.call('GET', '/api/mobile/status', undefined, seen.auth.token!);
  });

  it('stays signed in without a token when the service cannot be reached', async () => {
    await storedPlayer(24);
    await emulator.control('offline', { offline: true });
    const seen = await mount().settled();
    expect(seen.auth).toMatchObject({ status: 'signedIn', startedSignedIn: true, token: null });
    expect(seen.tokens).not.toContain('stored-token');
    expect(seen.standing).toBeNull();
  });

  it('marks the account gone when the service no longer knows the player', async () => {
    await saveSession({ playerId: 'vanished', token: 'stored-token' }, Date.now() - 24 * HOUR);
    const seen = await mount().settled();
    expect(seen.auth).toMatchObject({ status: 'signedIn', token: null });
    expect(seen.standing).toMatchObject({ kind: 'gone' });
  });

  it('starts signed out when no player id is stored', async () => {
    localStorage.setItem(StorageKeys.token, 'orphan');
    localStorage.setItem(StorageKeys.tokenIssuedAt, String(Date.now()));
    const seen = await mount().settled();
    expect(seen.auth).toMatchObject({ status: 'signedOut', token: null, startedSignedIn: false });
  });
});

describe('password sign-in', () => {
  let email = '';
  let credentials = { identifier: '', password: 'correct horse' };
  beforeEach(() => {
    email = newEmail('wren');
    credentials = { identifier: ` ${email.toUpperCase()} `, password: 'correct horse' };
  });

  it('asks for the second factor, then signs in with the phone code', async () => {
    const player = await registeredMember(email);
    await emulator.control('accounts/second-factor', {
      playerId: player.uniquePlayerId,
      phoneNumber: '+49 151 2345678',
    });
    const { seen, settled } = mount();
    await settled();

    let outcome = {};
    await act(async () => void (outcome = await seen.auth.logIn(credentials)));
    expect(outcome).toEqual({
      ok: false,
      requiresTwoFactor: true,
      twoFactorMethod: 'sms',
      twoFactorMethods: ['sms'],
      twoFactorSentTo: '+49 ••• 78',
      twoFactorPhone: '+49 ••• 78',
    });
    expect(seen.auth.status).toBe('signedOut');
    expect(await loadSession()).toBeNull();

    await act(
      async () =>
        void (outcome = await seen.auth.logIn({
          ...credentials,
          twoFactorCode: '123456',
          twoFactorChannel: 'sms',
        })),
    );
    expect(outcome).toEqual({ ok: true });
    expect(seen.auth).toMatchObject({
      status: 'signedIn',
      playerId: player.uniquePlayerId,
      nickname: 'Wren',
    });
    expect((await loadSession())?.token).toBe(seen.auth.token);
  });

  it("shows the service's sentence for wrong credentials", async () => {
    await registeredMember(email);
    const { seen, settled } = mount();
    await settled();
    let outcome = {};
    await act(
      async () =>
        void (outcome = await seen.auth.logIn({ ...credentials, password: 'wrong horse' })),
    );
    expect(outcome).toEqual({ ok: false, error: 'That email and password do not match.' });
    expect(seen.auth.error).toBe('That email and password do not match.');
    act(() => seen.auth.clearError());
    expect(seen.auth.error).toBeNull();
  });

  it('drops an answer that arrives after the member signed out', async () => {
    await registeredMember(email);
    await emulator.control('force', {
      path: '/api/mobile/login',
      status: 200,
      body: { uniquePlayerId: 'p-late', token: 'late' },
      delayMs: 300,
    });
    const { seen, settled } = mount();
    await settled();
    let outcome = {};
    await act(async () => {
      const pending = seen.auth.logIn(credentials);
      await seen.auth.signOut();
      outcome = await pending;
    });
    expect(outcome).toEqual({ ok: false });
    expect(seen.auth.status).toBe('signedOut');
    expect(await loadSession()).toBeNull();
  });
});

describe('signing out', () => {
  it('removes the marked keys only', async () => {
    const { seen, settled } = mount();
    await settled();
    await act(async () => void (await seen.auth.register({ nickname: 'Wren' })));
    localStorage.setItem(StorageKeys.locale, 'de');
    localStorage.setItem(StorageKeys.signInMemory, '{"v":1,"accounts":{}}');

    await act(() => seen.auth.signOut());
    expect(seen.auth).toMatchObject({ status: 'signedOut', playerId: null, token: null });
    expect(Object.keys(localStorage).sort()).toEqual(
      [StorageKeys.locale, StorageKeys.signInMemory].sort(),
    );
  });
});

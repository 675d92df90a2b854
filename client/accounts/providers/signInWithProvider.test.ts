import { DESKTOP_DEEP_LINK_EVENT, type DesktopShell } from '../../shell';
import { jsonAnswer } from '../testing';
import { LINK_RETURN_KEY, signInWithProvider, takeLinkReturn } from './signInWithProvider';

let bridge: DesktopShell | null = null;
vi.mock('../../shell', async (original) => ({
  ...(await original<typeof import('../../shell')>()),
  desktopShell: () => bridge,
}));

const PROVIDER_PAGE = 'http://127.0.0.1:8787/auth/web/provider?handoff=h1';
const ACCOUNT = { uniquePlayerId: 'p1', token: 't1', nickname: 'Wren', gameSessionId: 's1' };
let fetchMock: ReturnType<typeof vi.fn>;

function answerStart(url = PROVIDER_PAGE) {
  fetchMock.mockImplementation(async (address: string) =>
    new URL(address).pathname.endsWith('/start')
      ? jsonAnswer(200, {
          url,
          handoffId: 'h1',
          expiresUtc: new Date(Date.now() + 60_000).toISOString(),
        })
      : jsonAnswer(200, ACCOUNT),
  );
}

// A desktop host whose system browser only records what it was asked to open.
function inDesktopHost() {
  const openInBrowser = vi.fn();
  bridge = {
    kind: 'test',
    secureStorage: null,
    takePendingDeepLink: null,
    updateNow: vi.fn(),
    openInBrowser,
  };
  return openInBrowser;
}

const sentBody = (index: number) => JSON.parse(String(fetchMock.mock.calls[index]?.[1]?.body));

beforeEach(() => {
  fetchMock = vi.fn();
  vi.stubGlobal('fetch', fetchMock);
  sessionStorage.clear();
});
afterEach(() => {
  vi.unstubAllGlobals();
  bridge = null;
});

describe('signInWithProvider in the desktop host', () => {
  it('opens the system browser, waits for the deep link and trades its code for the account', async () => {
    const openInBrowser = inDesktopHost();
    answerStart();
    const waiting = vi.fn();
    const outcome = signInWithProvider('Google', { locale: 'de', onWaitingForBrowser: waiting });
    await vi.waitFor(() => expect(openInBrowser).toHaveBeenCalledWith(PROVIDER_PAGE));
    expect(waiting).toHaveBeenCalled();
    expect(sentBody(0)).toMatchObject({ provider: 'Google', platform: 'desktop', locale: 'de' });

    window.dispatchEvent(
      new CustomEvent(DESKTOP_DEEP_LINK_EVENT, {
        detail: 'kestrine://auth/callback?handoff=h1&code=c%2B1',
      }),
    );
    await expect(outcome).resolves.toEqual({ kind: 'account', account: ACCOUNT });
    expect(sentBody(1)).toEqual({ handoffId: 'h1', code: 'c+1' });
  });

  it('refuses to open an address that is not https', async () => {
    const openInBrowser = inDesktopHost();
    answerStart('http://phish.example/sign-in');
    await expect(signInWithProvider('Google', { locale: 'en' })).resolves.toEqual({
      kind: 'failed',
      code: 'unsafe_address',
    });
    expect(openInBrowser).not.toHaveBeenCalled();
  });
});

describe('signInWithProvider in a plain browser', () => {
  it('keeps where a link returns to, once, and sends the page to the provider', async () => {
    const assign = vi.fn();
    vi.stubGlobal('location', { ...window.location, assign });
    answerStart();
    void signInWithProvider('Steam', {
      locale: 'en',
      token: 'tok',
      returnTo: '/account/external-logins',
    });
    await vi.waitFor(() => expect(assign).toHaveBeenCalledWith(PROVIDER_PAGE));
    expect(sentBody(0)).toMatchObject({ provider: 'Steam', platform: 'web' });
    expect(fetchMock.mock.calls[0]?.[1]?.headers).toMatchObject({ Authorization: 'Bearer tok' });
    expect(sessionStorage.getItem(LINK_RETURN_KEY)).toBe('/account/external-logins');
    expect(takeLinkReturn()).toBe('/account/external-logins');
    expect(takeLinkReturn()).toBeNull();
  });
});

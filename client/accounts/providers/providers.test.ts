import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { DESKTOP_DEEP_LINK_EVENT } from '../../shell';
import { fetchAuthProviders } from '../api';
import { contrastRatio, TEXT_CONTRAST } from '../../foundation/theme/contrast';
import { AUTH_PROVIDERS, platformDefaultProvider } from './authProviders';
import { cancelBrowserSignIn, waitForCallback } from './desktopWaiter';
import { isFollowableUrl } from '../../foundation/transport/followableUrl';
import { forgetOfferedProviders, loadOfferedProviders } from './offeredProviders';
import { parseCallback } from './parseCallback';

vi.mock('../api', () => ({ fetchAuthProviders: vi.fn() }));
const fetchProviders = vi.mocked(fetchAuthProviders);

describe('parseCallback', () => {
  it.each([
    ['kestrine://auth/callback?handoff=h1&code=a+b', { handoff: 'h1', code: 'a b', error: null }],
    [
      'kestrine://auth/callback?code=a%2Bb&handoff=h%201',
      { handoff: 'h 1', code: 'a+b', error: null },
    ],
    [
      'kestrine://auth/callback?code=c1#code=other&error=x',
      { handoff: null, code: 'c1', error: null },
    ],
    [
      'http://127.0.0.1/auth/callback?error=email_exists&state=s',
      { handoff: null, code: null, error: 'email_exists' },
    ],
    ['kestrine://auth/callback', { handoff: null, code: null, error: null }],
  ])('%s', (url, expected) => {
    expect(parseCallback(url)).toEqual(expected);
  });
});

describe('the offered providers', () => {
  beforeEach(() => {
    forgetOfferedProviders();
    fetchProviders.mockReset();
  });

  it('are fetched once, shared by callers at the same time, in the table order', async () => {
    fetchProviders.mockResolvedValue(['Steam', 'Mastodon', 'Google']);
    const [first, second] = await Promise.all([loadOfferedProviders(), loadOfferedProviders()]);
    expect(first).toEqual(['Google', 'Steam', 'Mastodon']);
    expect(second).toBe(first);
    await loadOfferedProviders();
    expect(fetchProviders).toHaveBeenCalledTimes(1);
  });

  it('come back empty after a failure and are asked for again next time', async () => {
    fetchProviders.mockRejectedValueOnce(new Error('offline')).mockResolvedValueOnce(['Apple']);
    await expect(loadOfferedProviders()).resolves.toEqual([]);
    await expect(loadOfferedProviders()).resolves.toEqual(['Apple']);
    expect(fetchProviders).toHaveBeenCalledTimes(2);
  });
});

describe('platformDefaultProvider', () => {
  it.each([
    [{ userAgentData: { platform: 'macOS' } }, 'Apple'],
    [{ userAgent: 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)' }, 'Apple'],
    [{ platform: 'Linux armv8l', userAgent: 'Mozilla/5.0 (Linux; Android 14)' }, 'Google'],
    [{ platform: 'Win32' }, null],
    [{ platform: 'Linux x86_64' }, null],
  ])('%j → %s', (nav, expected) => {
    expect(platformDefaultProvider(nav)).toBe(expected);
  });
});

describe('the provider buttons', () => {
  it.each(AUTH_PROVIDERS.map((provider) => [provider.id, provider] as const))(
    'of %s have readable text',
    (_id, { text, background }) => {
      expect(contrastRatio(text, background)).toBeGreaterThanOrEqual(TEXT_CONTRAST);
    },
  );
});

describe('isFollowableUrl', () => {
  it.each([
    ['https://accounts.example/sign-in', 'https://api.kestrine.example', true],
    ['http://127.0.0.1:8787/auth/web/provider', 'http://127.0.0.1:8787', true],
    ['http://127.0.0.1:8787/auth/web/provider', 'https://api.kestrine.example', false],
    ['http://evil.example/', 'http://127.0.0.1:8787', false],
    ['javascript:alert(1)', 'http://127.0.0.1:8787', false],
    ['not a url', 'http://127.0.0.1:8787', false],
  ])('%s with the service at %s → %s', (url, base, expected) => {
    expect(isFollowableUrl(url, base)).toBe(expected);
  });
});

describe('the desktop waiter', () => {
  const bridge = { takePendingDeepLink: null };
  const deliver = (detail: unknown) =>
    window.dispatchEvent(new CustomEvent(DESKTOP_DEEP_LINK_EVENT, { detail }));
  const inAMinute = () => new Date(Date.now() + 60_000).toISOString();

  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    cancelBrowserSignIn();
    vi.useRealTimers();
  });

  it('takes the first callback for its own hand-off and leaves others alone', async () => {
    const waiting = waitForCallback(bridge, 'h1', inAMinute());
    deliver('kestrine://join/abc');
    deliver('kestrine://auth/callback?handoff=h2&code=theirs');
    deliver('kestrine://auth/callback?handoff=h1&code=ours');
    await expect(waiting).resolves.toEqual({ kind: 'link', handoff: 'h1', code: 'ours' });
  });

  it.each([
    [
      'kestrine://auth/callback?handoff=h1&error=access_denied',
      { kind: 'failed', code: 'access_denied' },
    ],
    ['kestrine://auth/callback?handoff=h1', { kind: 'failed', code: 'callback_without_code' }],
    ['kestrine://auth/callback?code=c9', { kind: 'link', handoff: 'h1', code: 'c9' }],
  ])('%s', async (link, outcome) => {
    const waiting = waitForCallback(bridge, 'h1', inAMinute());
    deliver(link);
    await expect(waiting).resolves.toEqual(outcome);
  });

  it('takes a link the host kept while the page was away', async () => {
    const pending = {
      takePendingDeepLink: () => Promise.resolve('kestrine://auth/callback?handoff=h1&code=c1'),
    };
    await expect(waitForCallback(pending, 'h1', inAMinute())).resolves.toMatchObject({
      code: 'c1',
    });
  });

  it('gives up when the hand-off expires, and when a new sign-in starts', async () => {
    const expiring = waitForCallback(bridge, 'h1', inAMinute().replace('Z', ''));
    vi.advanceTimersByTime(60_000);
    await expect(expiring).resolves.toEqual({ kind: 'cancelled' });

    const first = waitForCallback(bridge, 'h1', inAMinute());
    const second = waitForCallback(bridge, 'h2', inAMinute());
    await expect(first).resolves.toEqual({ kind: 'cancelled' });
    deliver('kestrine://auth/callback?handoff=h2&code=c2');
    await expect(second).resolves.toMatchObject({ code: 'c2' });
  });
});

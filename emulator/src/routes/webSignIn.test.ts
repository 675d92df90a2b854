import { describe, expect, it } from 'vitest';
import { useEmulator } from './signIn/fixture.ts';

const { call, memberWithPassword, fixture } = useEmulator();
const PAGE_ORIGIN = 'http://127.0.0.1:5173';

async function startHandoff(platform: 'desktop' | 'web', provider = 'Google') {
  const started = await call(
    'POST',
    '/api/mobile/auth/web/start',
    { provider, platform, locale: 'en', deviceId: 'device-1' },
    { origin: PAGE_ORIGIN },
  );
  expect(started.status).toBe(200);
  return started.body as { url: string; handoffId: string; expiresUtc: string };
}

// What the member does on the provider's page: open it, then allow (or cancel).
async function onProviderPage(url: string, fields: Record<string, string>) {
  const page = new URL(url);
  const shown = await call('GET', page.pathname + page.search);
  expect(shown.status).toBe(200);
  const handoff = page.searchParams.get('handoff')!;
  const query = new URLSearchParams({ handoff, ...fields });
  const approved = await call('GET', `/auth/web/provider/approve?${query}`);
  expect(approved.status).toBe(302);
  return new URL(String(approved.headers.location));
}

const allow = { name: 'Wren Ashby', email: 'wren@google.example' };

async function complete(handoffId: string, code: string) {
  return call('POST', '/api/mobile/auth/web/complete', { handoffId, code });
}

describe('provider sign-in', () => {
  it('lists the offered providers, configurable through test control', async () => {
    const listed = await call('GET', '/api/mobile/auth/providers');
    expect(listed.body.web).toEqual([
      { id: 'Google' },
      { id: 'Microsoft' },
      { id: 'Facebook' },
      { id: 'Steam' },
    ]);
    await call('POST', '/__test/auth/providers', { ids: ['Apple'] });
    expect((await call('GET', '/api/mobile/auth/providers')).body.web).toEqual([{ id: 'Apple' }]);
    const refused = await call('POST', '/api/mobile/auth/web/start', { provider: 'Google' });
    expect(refused.body.code).toBe('provider_unavailable');
  });

  it('returns a desktop member through the deep link and signs the same person in again', async () => {
    const first = await startHandoff('desktop');
    const back = await onProviderPage(first.url, allow);
    expect(`${back.protocol}//${back.host}${back.pathname}`).toBe('kestrine://auth/callback');
    expect(back.searchParams.get('handoff')).toBe(first.handoffId);
    const account = await complete(first.handoffId, back.searchParams.get('code')!);
    expect(account.body).toMatchObject({
      uniquePlayerId: expect.any(String),
      token: expect.any(String),
      nickname: 'Wren Ashby',
      gameSessionId: expect.any(String),
    });
    const status = await call('GET', '/api/mobile/status', undefined, {
      authorization: `Bearer ${account.body.token}`,
    });
    expect(status.status).toBe(200);

    const again = await startHandoff('desktop');
    const backAgain = await onProviderPage(again.url, allow);
    const second = await complete(again.handoffId, backAgain.searchParams.get('code')!);
    expect(second.body.uniquePlayerId).toBe(account.body.uniquePlayerId);
  });

  it('sends a page in a browser back to its own /auth/callback', async () => {
    const { url } = await startHandoff('web');
    const back = await onProviderPage(url, allow);
    expect(`${back.origin}${back.pathname}`).toBe(`${PAGE_ORIGIN}/auth/callback`);
  });

  it('refuses a browser start from an origin it does not serve', async () => {
    const started = await call(
      'POST',
      '/api/mobile/auth/web/start',
      { provider: 'Google', platform: 'web' },
      { origin: 'https://elsewhere.example' },
    );
    expect(started.body.code).toBe('origin_unknown');
  });

  it('uses a code once, for its own hand-off, and not after the hand-off expired', async () => {
    const first = await startHandoff('desktop');
    const code = (await onProviderPage(first.url, allow)).searchParams.get('code')!;
    const other = await startHandoff('desktop');
    expect((await complete(other.handoffId, code)).body.code).toBe('code_not_found');
    expect((await complete(first.handoffId, 'guess')).body.code).toBe('code_invalid');
    expect((await complete(first.handoffId, code)).status).toBe(200);
    expect((await complete(first.handoffId, code)).body.code).toBe('code_not_found');

    const late = await startHandoff('desktop');
    const lateCode = (await onProviderPage(late.url, allow)).searchParams.get('code')!;
    fixture.emulator.ctx.clock.setOffset(11 * 60_000);
    expect((await complete(late.handoffId, lateCode)).body.code).toBe('code_expired');
  });

  it('sends back an error when the member cancels or the address has a password account', async () => {
    const cancelled = await startHandoff('desktop');
    const denied = await onProviderPage(cancelled.url, { deny: '1' });
    expect(denied.searchParams.get('error')).toBe('access_denied');

    await memberWithPassword('wren@google.example');
    const taken = await startHandoff('desktop');
    const back = await onProviderPage(taken.url, allow);
    expect(back.searchParams.get('error')).toBe('email_exists');
    expect(back.searchParams.get('code')).toBeNull();
  });
});

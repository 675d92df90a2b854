import { describe, expect, it } from 'vitest';
import WebSocket from 'ws';
import { buildEmulator } from '../server.ts';
import { useProvider } from './fixture.ts';
import { TALK_API_KEY, ensureChannel, issueTalkToken } from './index.ts';

const { fixture, open, connect, tokenFor, ctx } = useProvider();

const HOUR_MS = 60 * 60 * 1000;

function foreignToken(userId: string): string {
  const other = buildEmulator();
  const { token } = issueTalkToken(other.ctx, { userId, apiKey: TALK_API_KEY });
  void other.app.close();
  return token;
}

function withPayload(token: string, change: (payload: any) => void): string {
  const [body, signature] = token.split('.');
  const payload = JSON.parse(Buffer.from(body!, 'base64url').toString());
  change(payload);
  return `${Buffer.from(JSON.stringify(payload)).toString('base64url')}.${signature}`;
}

describe('connecting', () => {
  const refused: [string, () => Record<string, unknown>, string][] = [
    ['no token', () => ({}), 'missing'],
    ['an empty token', () => ({ token: '' }), 'missing'],
    ['a token without its signature', () => ({ token: 'abc' }), 'malformed'],
    ['a token signed by another store', () => ({ token: foreignToken('wren') }), 'bad_signature'],
    [
      'a token whose user was changed',
      () => ({ token: withPayload(tokenFor('robin'), (p) => (p.sub = 'wren')) }),
      'bad_signature',
    ],
    ["another user's token", () => ({ token: tokenFor('robin') }), 'wrong_user'],
    ['a wrong api key', () => ({ token: tokenFor('wren'), apiKey: 'other' }), 'wrong_api_key'],
    [
      'a token made for another api key',
      () => ({ token: issueTalkToken(ctx(), { userId: 'wren', apiKey: 'other' }).token }),
      'wrong_api_key',
    ],
    [
      'an expired token',
      () => {
        const token = tokenFor('wren');
        ctx().clock.setOffset(HOUR_MS);
        return { token };
      },
      'expired',
    ],
  ];

  it.each(refused)('refuses %s and closes', async (_name, fields, reason) => {
    const socket = await open();
    const answer = await socket.ask('connect', {
      apiKey: TALK_API_KEY,
      user: { id: 'wren', name: 'Wren' },
      ...fields(),
    });
    expect(answer).toMatchObject({ type: 'error', code: 'token_refused', reason });
    expect(await socket.closed).toBe(4001);
  });

  it('answers nothing but connect first', async () => {
    const socket = await open();
    const answer = await socket.ask('watch', { channelType: 'messaging', channelId: 'c1' });
    expect(answer).toMatchObject({ type: 'error', code: 'not_connected' });
    expect(await socket.closed).toBe(4001);
  });

  it('says when the token ran out, closes, and takes a fresh token again', async () => {
    ensureChannel(ctx(), { type: 'messaging', id: 'c1', members: ['wren'] });
    const first = await connect('wren');
    ctx().clock.setOffset(HOUR_MS);
    expect(await first.next('token_expired')).toEqual({ type: 'token_expired' });
    expect(await first.closed).toBe(4002);

    const again = await connect('wren');
    const watched = await again.ask('watch', { channelType: 'messaging', channelId: 'c1' });
    expect(watched.type).toBe('ok');
  });

  it('lets pages of allowed origins upgrade, and no others', async () => {
    const refusedOrigin = new WebSocket(fixture.url, {
      headers: { Origin: 'https://elsewhere.example' },
    });
    const failure = await new Promise<Error>((resolve) => refusedOrigin.once('error', resolve));
    expect(failure.message).toMatch(/403/);

    await expect(open({ Origin: 'http://localhost:5173' })).resolves.toBeDefined();
    await expect(open({ Origin: 'kestrine-app://app' })).resolves.toBeDefined();
  });
});

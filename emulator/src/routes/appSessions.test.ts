import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { buildEmulator, type Emulator } from '../server.ts';
import { SILENCE_LIMIT_MS } from './appSessions.ts';

let emulator: Emulator;

beforeEach(() => {
  emulator = buildEmulator({ testControl: true });
});

afterEach(async () => {
  await emulator.app.close();
});

async function call(url: string, body: object, token?: string) {
  const response = await emulator.app.inject({
    method: 'POST',
    url,
    payload: body,
    headers: token ? { authorization: `Bearer ${token}` } : {},
  });
  return { status: response.statusCode, body: response.json() as Record<string, unknown> };
}

async function member(nickname: string) {
  const { body } = await call('/api/mobile/register', { nickname, deviceId: `device-${nickname}` });
  return body.token as string;
}

describe('app sessions', () => {
  it('opens, keeps alive and closes a session, with the bond and the backend build', async () => {
    const token = await member('Wren');
    const opened = await call(
      '/api/mobile/sessions/open',
      { app: 'KestrineRN', locale: 'en' },
      token,
    );
    expect(opened.status).toBe(200);
    expect(opened.body).toMatchObject({ id: expect.any(String), bond: 1, endedUtc: null });
    expect(opened.body.backend).toMatchObject({ changeset: expect.any(Number) });
    const sessionId = opened.body.id as string;

    expect((await call('/api/mobile/sessions/heartbeat', { sessionId }, token)).status).toBe(200);
    const closed = await call('/api/mobile/sessions/close', { sessionId }, token);
    expect(closed.body.endedUtc).toEqual(expect.any(String));

    const late = await call('/api/mobile/sessions/heartbeat', { sessionId }, token);
    expect(late).toMatchObject({ status: 409, body: { code: 'session_ended' } });
  });

  it('treats a session the service ended, or another member s, as ended', async () => {
    const wren = await member('Wren');
    const rook = await member('Rook');
    const { body } = await call('/api/mobile/sessions/open', {}, wren);
    const sessionId = body.id as string;
    expect((await call('/api/mobile/sessions/heartbeat', { sessionId }, rook)).body.code).toBe(
      'session_ended',
    );
    await call('/__test/sessions/end', { sessionId });
    expect((await call('/api/mobile/sessions/heartbeat', { sessionId }, wren)).body.code).toBe(
      'session_ended',
    );
  });

  it('ends a session that stopped beating, and keeps one that beats alive', async () => {
    const token = await member('Wren');
    const { body } = await call('/api/mobile/sessions/open', {}, token);
    const sessionId = body.id as string;
    const beat = () => call('/api/mobile/sessions/heartbeat', { sessionId }, token);
    for (let minute = 1; minute <= 4; minute++) {
      await call('/__test/clock', { offsetMs: minute * 60_000 });
      expect((await beat()).status).toBe(200);
    }
    await call('/__test/clock', { offsetMs: 4 * 60_000 + SILENCE_LIMIT_MS + 1000 });
    expect((await beat()).body.code).toBe('session_ended');
  });

  it('keeps each member s bond and refuses one out of range', async () => {
    const token = await member('Wren');
    expect((await call('/api/mobile/sessions/bond', { value: 1.2 }, token)).body).toEqual({
      bond: 1.2,
    });
    expect((await call('/api/mobile/sessions/open', {}, token)).body.bond).toBe(1.2);
    expect((await call('/api/mobile/sessions/bond', { value: 7 }, token)).status).toBe(400);
    expect((await call('/api/mobile/sessions/open', {})).status).toBe(401);
  });
});

describe('bearer tokens', () => {
  it('expire a day after they were issued', async () => {
    const token = await member('Wren');
    expect((await call('/api/mobile/sessions/open', {}, token)).status).toBe(200);
    await call('/__test/clock', { offsetMs: 24 * 60 * 60 * 1000 + 1000 });
    const late = await call('/api/mobile/sessions/open', {}, token);
    expect(late).toMatchObject({ status: 401, body: { code: 'token_expired' } });
  });
});

import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { buildEmulator, type Emulator } from '../server.ts';
import { createPlayer, issueToken } from './accounts.ts';

let emulator: Emulator;
let playerId: string;

beforeEach(() => {
  emulator = buildEmulator({ testControl: true });
  playerId = createPlayer(emulator.ctx, 'Wren');
});

afterEach(async () => {
  await emulator.app.close();
});

const call = (method: 'GET' | 'POST', url: string, token: string, payload?: object) =>
  emulator.app.inject({ method, url, payload, headers: { authorization: `Bearer ${token}` } });

describe('signing a device out', () => {
  it('ends only the token that device used', async () => {
    const laptop = issueToken(emulator.ctx, playerId);
    const phone = issueToken(emulator.ctx, playerId);

    const out = await call('POST', '/api/mobile/account/sign-out', laptop, { deviceId: 'laptop' });
    expect(out.statusCode).toBe(204);

    expect((await call('GET', '/api/mobile/settings', laptop)).statusCode).toBe(401);
    expect((await call('GET', '/api/mobile/settings', phone)).statusCode).toBe(200);
  });

  it('refuses a call without a valid token or device id', async () => {
    const token = issueToken(emulator.ctx, playerId);
    const cases = [
      { token: 'not-a-token', body: { deviceId: 'laptop' }, status: 401 },
      { token, body: {}, status: 400 },
      { token, body: { deviceId: '' }, status: 400 },
    ];
    for (const { token: used, body, status } of cases) {
      const response = await call('POST', '/api/mobile/account/sign-out', used, body);
      expect(response.statusCode, JSON.stringify(body)).toBe(status);
      expect(response.json()).toHaveProperty('code');
    }
    expect((await call('GET', '/api/mobile/settings', token)).statusCode).toBe(200);
  });
});

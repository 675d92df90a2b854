import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { buildEmulator, type Emulator } from '../server.ts';
import { createPlayer, issueToken } from './accounts.ts';

let emulator: Emulator;
let playerId: string;
let token: string;

beforeEach(() => {
  emulator = buildEmulator({ testControl: true });
  playerId = createPlayer(emulator.ctx, 'Wren');
  token = issueToken(emulator.ctx, playerId);
});

afterEach(async () => {
  await emulator.app.close();
});

async function call(method: 'GET' | 'POST' | 'DELETE', url: string, payload?: object) {
  const response = await emulator.app.inject({
    method,
    url,
    payload,
    headers: { authorization: `Bearer ${token}` },
  });
  return { status: response.statusCode, body: response.json() as Record<string, any> };
}

async function setStanding(body: object) {
  const response = await emulator.app.inject({
    method: 'POST',
    url: '/__test/standing',
    payload: { playerId, ...body },
  });
  return response.json() as { standing: { ban?: { id: string } } | null };
}

const authorisedCall = () => call('POST', '/api/mobile/ping', { deviceId: 'd1' });

describe('account standing', () => {
  it('refuses a gone account with its support address, and lifts it again', async () => {
    expect((await authorisedCall()).status).toBe(200);
    await setStanding({ kind: 'gone' });
    expect(await authorisedCall()).toEqual({
      status: 401,
      body: expect.objectContaining({
        code: 'account_not_found',
        supportEmail: expect.any(String),
      }),
    });
    await setStanding({ kind: null });
    expect((await authorisedCall()).status).toBe(200);
  });

  it('refuses a suspended account with a ban the client accepts', async () => {
    await setStanding({ kind: 'suspended', reason: 'Harassment', permanent: true });
    const refused = await authorisedCall();
    expect(refused.status).toBe(403);
    expect(refused.body).toMatchObject({
      code: 'account_suspended',
      ban: { id: expect.any(String), reason: 'Harassment', permanent: true, appealable: true },
    });
    expect(refused.body.ban.bannedUtc).toEqual(expect.any(String));
  });

  it('takes one trimmed appeal, lets it be withdrawn, and keeps refusing meanwhile', async () => {
    const banId = (await setStanding({ kind: 'suspended' })).standing!.ban!.id;
    const filed = await call('POST', '/api/mobile/standing/appeal', {
      banId,
      text: '  It was not me.  ',
      locale: 'de',
    });
    expect(filed.status).toBe(200);
    expect(filed.body.appeal).toEqual({ filedUtc: expect.any(String), text: 'It was not me.' });
    const again = await call('POST', '/api/mobile/standing/appeal', { banId, text: 'Again' });
    expect(again.body.code).toBe('appeal_exists');
    expect((await authorisedCall()).body.ban.appeal.text).toBe('It was not me.');

    const withdrawn = await call('DELETE', `/api/mobile/standing/appeal/${banId}`);
    expect(withdrawn.status).toBe(200);
    expect(withdrawn.body.appeal).toBeUndefined();
  });

  it.each([
    ['another ban', { kind: 'suspended' }, 'other-ban', 'text', 'ban_not_found'],
    [
      'a ban that cannot be appealed',
      { kind: 'suspended', appealable: false },
      null,
      'text',
      'appeal_not_allowed',
    ],
    ['a blank appeal', { kind: 'suspended' }, null, '   ', 'appeal_empty'],
    ['an account in good standing', { kind: null }, 'any', 'text', 'ban_not_found'],
  ])('refuses an appeal of %s', async (_name, standing, banId, text, code) => {
    const set = await setStanding(standing);
    const ban = banId ?? set.standing!.ban!.id;
    const refused = await call('POST', '/api/mobile/standing/appeal', { banId: ban, text });
    expect(refused.body.code).toBe(code);
  });
});

describe('backend build', () => {
  it('reports a build moved ahead by test control in the ping', async () => {
    const ping = async () =>
      (
        await emulator.app.inject({
          method: 'POST',
          url: '/api/mobile/ping',
          payload: { deviceId: 'd1' },
        })
      ).json().backend;
    expect((await ping()).changeset).toBe(888);
    await emulator.app.inject({
      method: 'POST',
      url: '/__test/backend-build',
      payload: { changeset: 950, display: '2.0.0 (950)', compatibleFrom: 900 },
    });
    expect(await ping()).toMatchObject({ changeset: 950, compatibleFrom: 900, breakingBefore: 0 });
  });
});

import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { buildEmulator, type Emulator } from '../server.ts';

let emulator: Emulator;
let token: string;

beforeEach(async () => {
  emulator = buildEmulator();
  const registered = await emulator.app.inject({
    method: 'POST',
    url: '/api/mobile/register',
    payload: { nickname: 'Wren', deviceId: 'device-1' },
  });
  token = (registered.json() as { token: string }).token;
});

afterEach(async () => {
  await emulator.app.close();
});

async function settings(method: 'GET' | 'PUT', body?: object, bearer: string | null = token) {
  const response = await emulator.app.inject({
    method,
    url: '/api/mobile/settings',
    payload: body,
    headers: bearer ? { authorization: `Bearer ${bearer}` } : {},
  });
  return { status: response.statusCode, body: response.json() as Record<string, unknown> };
}

describe('member settings', () => {
  it('starts at the defaults with no time, and keeps the fields a change leaves out', async () => {
    expect((await settings('GET')).body).toEqual({
      mirrorLocalVideo: true,
      openWithWelcomeScreen: true,
    });

    emulator.ctx.clock.setOffset(60_000);
    const changed = await settings('PUT', { openWithWelcomeScreen: false });
    expect(changed.body).toEqual({
      mirrorLocalVideo: true,
      openWithWelcomeScreen: false,
      updatedUtc: expect.stringMatching(/^\d{4}-\d\d-\d\dT[\d:.]+$/),
    });
    const sent = Date.parse(`${changed.body.updatedUtc as string}Z`);
    expect(Math.abs(sent - emulator.ctx.clock.now().getTime())).toBeLessThan(1000);

    expect((await settings('GET')).body).toEqual(changed.body);
  });

  it.each([
    ['no token', 'GET', undefined, null, 401],
    ['an unknown token', 'PUT', { mirrorLocalVideo: false }, 'made-up', 401],
    ['a text where a boolean belongs', 'PUT', { mirrorLocalVideo: 'no' }, undefined, 400],
  ] as const)('refuses %s', async (_case, method, body, bearer, status) => {
    expect((await settings(method, body, bearer === undefined ? token : bearer)).status).toBe(
      status,
    );
  });
});

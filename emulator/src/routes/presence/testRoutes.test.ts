import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, expect, it } from 'vitest';
import { buildEmulator } from '../../server.ts';
import { createPlayer, issueToken } from '../accounts.ts';
import { HOME, PRESENCE, usePresenceEmulator } from './fixture.ts';
import { logOf as keptLog } from './log.ts';

const { member, call, newIdentity, identityIds, report, place, read, logOf } =
  usePresenceEmulator();

const proximity = async (who: ReturnType<typeof member>) =>
  (await call('GET', '/api/mobile/identities', who)).body.map((i: any) => i.proximityEnabled);

describe('placing members', () => {
  it('switches presence on for the default identity only when none is on', async () => {
    const wren = member('Wren');
    await place(wren, 0);
    expect(await proximity(wren)).toEqual([true]);

    const robin = member('Robin');
    await identityIds(robin);
    const night = await newIdentity(robin, 'Night Robin');
    await call('PATCH', `/api/mobile/identities/${night}`, robin, { proximityEnabled: true });
    await place(robin, 0);
    expect(await proximity(robin)).toEqual([false, true]);
  });

  it('stamps a placed report as old as asked and logs it as sent', async () => {
    const wren = member('Wren');
    const placed = await place(wren, 0, {
      ageMinutes: 29.5,
      reason: 'background',
      source: 'Phone',
    });
    expect(placed).toMatchObject({ ...HOME, accuracyMeters: null, reason: 'background' });
    expect((await read(wren, '/me')).active).toBe(true);
    expect(await logOf(wren)).toEqual([
      {
        kind: 'report',
        at: placed.reportedUtc,
        ...HOME,
        accuracyMeters: null,
        reason: 'background',
        source: 'Phone',
      },
    ]);
  });

  it.each([
    ['POST', '/__test/presence/place', { playerId: 'nobody', ...HOME }],
    ['GET', '/__test/presence/log?playerId=nobody', undefined],
    ['GET', '/__test/presence/log', undefined],
  ] as const)('refuses %s %s for an unknown member', async (method, url, body) => {
    expect(await call(method, url, null, body)).toMatchObject({
      status: 404,
      body: { code: 'player_not_found' },
    });
  });

  it('forgets the log on reset and keeps the latest report', async () => {
    const wren = member('Wren');
    await report(wren);
    await call('POST', '/__test/reset', null);
    expect(await logOf(wren)).toEqual([]);
    expect((await read(wren, '/me')).active).toBe(true);
  });
});

describe('storage', () => {
  it('keeps the latest report over a restart with a data folder, and no log without controls', async () => {
    const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'kestrine-presence-'));
    try {
      const first = buildEmulator({ dataDir });
      const playerId = createPlayer(first.ctx, 'Wren');
      const authorization = `Bearer ${issueToken(first.ctx, playerId)}`;
      const sent = await first.app.inject({
        method: 'POST',
        url: PRESENCE,
        headers: { authorization },
        payload: { ...HOME, accuracyMeters: 20, source: 'Web', reason: 'open' },
      });
      expect(sent.statusCode).toBe(200);
      expect(keptLog(first.ctx, playerId)).toEqual([]);
      await first.app.close();

      const second = buildEmulator({ dataDir });
      const me = await second.app.inject({
        method: 'GET',
        url: `${PRESENCE}/me`,
        headers: { authorization },
      });
      expect(me.json()).toMatchObject({ active: true });
      await second.app.close();
    } finally {
      fs.rmSync(dataDir, { recursive: true, force: true });
    }
  });
});

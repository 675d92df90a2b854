import { beforeEach, describe, expect, it } from 'vitest';
import { cellOf } from './geo.ts';
import { north, usePresenceEmulator, type Member } from './fixture.ts';

const { member, call, connect, newIdentity, identityIds, place, read, circleOf } =
  usePresenceEmulator();

let wren: Member;

beforeEach(async () => {
  wren = member('Wren');
  await place(wren, 0);
});

async function shareWithConnection(who: Member, level: string, fields: object = {}) {
  const connectionId = await connect(wren, who);
  const shared = await call('POST', `/api/mobile/connections/${connectionId}/sharing`, who, {
    identityId: (await identityIds(who))[0],
    location: level,
    ...fields,
  });
  if (shared.status !== 200) throw new Error(JSON.stringify(shared.body));
  return connectionId;
}

const shared = async () => (await read(wren, '/shared')).items;

describe('shared locations', () => {
  it('gives the exact point for Precise, the middle of the cell for Approximate, nothing for None', async () => {
    const [exact, rough, quiet] = [member('Exact'), member('Rough'), member('Quiet')];
    const connectionId = await shareWithConnection(exact, 'Precise');
    await shareWithConnection(quiet, 'None');
    const circleId = await circleOf(wren, [rough]);
    await call('POST', `/api/mobile/circles/${circleId}/sharing`, rough, {
      location: 'Approximate',
    });
    await place(exact, 400, { accuracyMeters: 8 });
    await place(rough, 900);
    await place(quiet, 100);

    const items = await shared();
    expect(items).toHaveLength(2);
    const byPlayer = new Map(items.map((item: any) => [item.playerId, item]));
    expect(byPlayer.get(exact.id)).toEqual({
      playerId: exact.id,
      connectionId,
      circleId: null,
      level: 'Precise',
      ...north(400),
      accuracyMeters: 8,
      identity: { id: (await identityIds(exact))[0], nickname: 'Exact' },
    });

    const cell = cellOf(north(900));
    const approximate: any = byPlayer.get(rough.id);
    expect(approximate).toMatchObject({
      connectionId: null,
      circleId,
      level: 'Approximate',
      latitude: (cell.south + cell.north) / 2,
      longitude: (cell.west + cell.east) / 2,
      identity: { nickname: 'Rough' },
    });
    expect(approximate).not.toHaveProperty('accuracyMeters');
    expect(approximate.areaRadiusMeters).toBeGreaterThan(700);
    expect(approximate.areaRadiusMeters).toBeLessThan(850);
  });

  it('gives one item for each way the same person shares', async () => {
    const robin = member('Robin');
    const connectionId = await shareWithConnection(robin, 'Approximate');
    const circleId = await circleOf(wren, [robin]);
    await call('POST', `/api/mobile/circles/${circleId}/sharing`, robin, { location: 'Precise' });
    await place(robin, 50);

    const items = await shared();
    expect(items.map((i: any) => [i.level, i.connectionId, i.circleId])).toEqual([
      ['Approximate', connectionId, null],
      ['Precise', connectionId, circleId],
    ]);
  });

  it.each([
    ['while presence is on for the identity it is tied to', 'own', false, true],
    ['not while presence is on for another identity', 'other', false, false],
    ['for whichever identity is used, when the sharer chose that', 'other', true, true],
  ])('shares %s', async (_case, tiedTo, anyIdentity, seen) => {
    const robin = member('Robin');
    const other = await newIdentity(robin, 'Night Robin');
    await shareWithConnection(robin, 'Precise', {
      identityId: tiedTo === 'own' ? (await identityIds(robin))[0] : other,
      locationAnyIdentity: anyIdentity,
    });
    await place(robin, 10);
    expect(await shared()).toHaveLength(seen ? 1 : 0);
  });

  it('leaves out sharers without a current report, strangers and blocked people', async () => {
    const [stale, gone, blocked] = [member('Stale'), member('Gone'), member('Blocked')];
    await shareWithConnection(stale, 'Precise');
    await shareWithConnection(gone, 'Precise');
    // Blocked, yet still in a circle with Wren where they share.
    const blockedId = await connect(wren, blocked);
    const circleId = await circleOf(wren, [blocked]);
    await call('POST', `/api/mobile/circles/${circleId}/sharing`, blocked, { location: 'Precise' });
    await call('POST', `/api/mobile/connections/${blockedId}/block`, blocked);
    await place(stale, 10, { ageMinutes: 30 });
    await place(gone, 10);
    await call('DELETE', '/api/mobile/presence', gone);
    await place(blocked, 10);

    const stranger = member('Stranger');
    const theirCircle = await circleOf(stranger, [member('Someone else')]);
    await call('POST', `/api/mobile/circles/${theirCircle}/sharing`, stranger, {
      location: 'Precise',
    });
    await place(stranger, 10);

    expect(await shared()).toEqual([]);
  });
});

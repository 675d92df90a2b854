import { beforeEach, describe, expect, it } from 'vitest';
import { HOME, north, PRESENCE, usePresenceEmulator, type Member } from './presence/fixture.ts';

const {
  fixture,
  member,
  call,
  connect,
  create,
  switchPresence,
  report,
  place,
  read,
  logOf,
  circleOf,
} = usePresenceEmulator();

let wren: Member;

beforeEach(() => {
  wren = member('Wren');
});

const minutes = (n: number) => fixture.emulator.ctx.clock.setOffset(n * 60_000);

type Tie = 'connection' | 'circle mate' | 'stranger' | 'blocked circle mate' | 'hidden circle mate';

// Who each placed member is to Wren, how far north of her, and what Wren is told of them.
const PEOPLE: {
  name: string;
  tie: Tie;
  meters: number;
  ageMinutes?: number;
  presenceOff?: boolean;
  band: 'here' | 'near' | null;
}[] = [
  { name: 'Close', tie: 'connection', meters: 30, band: 'here' },
  { name: 'Edge of here', tie: 'connection', meters: 99, band: 'here' },
  { name: 'Just past here', tie: 'connection', meters: 101, band: 'near' },
  { name: 'Across town', tie: 'connection', meters: 1500, band: 'near' },
  { name: 'Inside two', tie: 'connection', meters: 1990, band: 'near' },
  { name: 'Outside two', tie: 'connection', meters: 2010, band: null },
  { name: 'Far', tie: 'connection', meters: 5000, band: null },
  { name: 'Stale', tie: 'connection', meters: 40, ageMinutes: 31, band: null },
  { name: 'Still fresh', tie: 'connection', meters: 50, ageMinutes: 29, band: 'here' },
  { name: 'Switched off', tie: 'connection', meters: 60, presenceOff: true, band: null },
  { name: 'Choir mate', tie: 'circle mate', meters: 700, band: 'near' },
  { name: 'Stranger', tie: 'stranger', meters: 20, band: null },
  { name: 'Blocked', tie: 'blocked circle mate', meters: 25, band: null },
  { name: 'Hidden', tie: 'hidden circle mate', meters: 35, band: null },
];

describe('people around', () => {
  it('lists connections and circle mates within 2 km with a current report, nearest first', async () => {
    await place(wren, 0);
    const people = PEOPLE.map((row) => ({ ...row, who: member(row.name) }));
    const mates = people.filter((p) => p.tie.endsWith('circle mate')).map((p) => p.who);
    const circleId = await circleOf(wren, mates);
    await call('PATCH', `/api/mobile/circles/${circleId}`, wren, {
      memberVisibilityChoices: ['Everyone', 'Nobody'],
    });
    const connectionIds = new Map<string, string>();
    for (const person of people) {
      const { tie, who } = person;
      if (tie === 'connection' || tie === 'blocked circle mate') {
        connectionIds.set(who.id, await connect(wren, who));
      }
      if (tie === 'blocked circle mate') {
        await call('POST', `/api/mobile/connections/${connectionIds.get(who.id)}/block`, wren);
      }
      if (tie === 'hidden circle mate') {
        await call('POST', `/api/mobile/circles/${circleId}/sharing`, who, {
          visibility: 'Nobody',
        });
      }
      await place(who, person.meters, { ageMinutes: person.ageMinutes });
      if (person.presenceOff) await switchPresence(who, false);
    }

    const nearby = await read(wren, '/nearby');

    const expected = people
      .filter((p) => p.band !== null)
      .sort((a, b) => a.meters - b.meters)
      .map((p) => ({
        playerId: p.who.id,
        identity: { nickname: p.name },
        connectionId: connectionIds.get(p.who.id) ?? null,
        distanceBand: p.band,
      }));
    expect(nearby).toMatchObject({ active: true, items: expected });
    expect(nearby.items).toHaveLength(expected.length);
  });

  it('shows a circle mate as the identity they present in the circle', async () => {
    const robin = member('Robin');
    const choirRobin = (
      await call('POST', '/api/mobile/identities', robin, { nickname: 'Choir Robin' })
    ).body.id;
    const { id } = await create(wren, { visibility: 'Public' });
    await call('POST', `/api/mobile/circles/${id}/join`, robin, { identityId: choirRobin });
    await place(wren, 0);
    await place(robin, 300);

    const [seen] = (await read(wren, '/nearby')).items;
    expect(seen).toMatchObject({ playerId: robin.id, connectionId: null, distanceBand: 'near' });
    expect(seen.identity).toMatchObject({ id: choirRobin, nickname: 'Choir Robin' });
  });

  it('is inactive and empty without a current report of one’s own', async () => {
    const robin = member('Robin');
    await connect(wren, robin);
    await place(robin, 10);
    expect(await read(wren, '/nearby')).toEqual({ items: [], active: false });

    await place(wren, 0);
    expect((await read(wren, '/nearby')).items).toHaveLength(1);
    minutes(30);
    await place(robin, 10);
    expect(await read(wren, '/nearby')).toEqual({ items: [], active: false });
    expect(await read(wren, '/me')).toEqual({ active: false });
  });
});

describe('reporting and deleting', () => {
  it('keeps only the latest report, answers it and logs every report and delete', async () => {
    minutes(5);
    const before = fixture.emulator.ctx.clock.now().getTime();
    const first = await report(wren, { ...north(0), accuracyMeters: null });
    expect(first.status).toBe(200);
    expect(first.body).toMatchObject({
      playerId: wren.id,
      ...north(0),
      accuracyMeters: null,
      source: 'Web',
      reason: 'open',
    });
    const reported = Date.parse(first.body.reportedUtc);
    expect(reported).toBeGreaterThanOrEqual(before);
    expect(reported).toBeLessThanOrEqual(fixture.emulator.ctx.clock.now().getTime());
    expect(Date.parse(first.body.expiresUtc) - reported).toBe(30 * 60_000);

    const firstCell = (await read(wren, '/me')).cell;
    await report(wren, { ...north(3000), reason: 'manual' });
    const moved = await read(wren, '/me');
    expect(moved.active).toBe(true);
    expect(moved.cell.south).toBeGreaterThan(firstCell.north);

    const deleted = await call('DELETE', PRESENCE, wren);
    expect(deleted.status).toBe(204);
    expect(deleted.body).toBeUndefined();
    expect(await read(wren, '/me')).toEqual({ active: false });
    expect(await read(wren, '/nearby')).toEqual({ items: [], active: false });

    expect((await logOf(wren)).map((e: any) => [e.kind, e.latitude, e.reason, e.source])).toEqual([
      ['report', north(0).latitude, 'open', 'Web'],
      ['report', north(3000).latitude, 'manual', 'Web'],
      ['delete', undefined, undefined, undefined],
    ]);
  });

  it('shows a member to others only while presence is on and until they delete', async () => {
    const robin = member('Robin');
    await connect(wren, robin);
    await place(wren, 0);
    await report(robin, north(20));
    expect((await read(wren, '/nearby')).items).toEqual([]);
    await switchPresence(robin, true);
    expect((await read(wren, '/nearby')).items).toHaveLength(1);

    await call('DELETE', PRESENCE, robin);
    expect(await read(wren, '/nearby')).toEqual({ items: [], active: true });
  });

  it.each([
    ['a latitude past the pole', { latitude: 90.5 }, 'latitude'],
    ['a latitude below the south pole', { latitude: -91 }, 'latitude'],
    ['a longitude past the date line', { longitude: 180.1 }, 'longitude'],
    ['a latitude as text', { latitude: '52.5' }, 'latitude'],
    ['a missing accuracy', { accuracyMeters: undefined }, 'accuracyMeters'],
    ['a negative accuracy', { accuracyMeters: -3 }, 'accuracyMeters'],
    ['an unknown source', { source: 'Watch' }, 'source'],
    ['an unknown reason', { reason: 'later' }, 'reason'],
  ])('refuses %s', async (_case, fields, field) => {
    const refused = await report(wren, fields);
    expect(refused.status).toBe(400);
    expect(refused.body).toMatchObject({ code: 'invalid_request', field });
    expect(await logOf(wren)).toEqual([]);
  });

  it.each([
    ['POST', PRESENCE],
    ['DELETE', PRESENCE],
    ['GET', `${PRESENCE}/nearby`],
    ['GET', `${PRESENCE}/me`],
    ['GET', `${PRESENCE}/shared`],
  ] as const)('refuses %s %s without a token', async (method, url) => {
    const body =
      method === 'POST' ? { ...HOME, accuracyMeters: 5, source: 'Web', reason: 'open' } : undefined;
    expect((await call(method, url, null, body)).status).toBe(401);
  });
});

// Events with rooms and sessions: windows and zones handed down, running on the movable clock,
// and memberships a session hands up while it is on.
import { beforeEach, describe, expect, it } from 'vitest';
import { CIRCLES, useCirclesEmulator, type Member } from './fixture.ts';

const { fixture, member, call, act, control, identityIds } = useCirclesEmulator();

let owner: Member;
let guest: Member;
let tree: { eventId: string; sessionIds: string[]; rooms: { id: string; sessionIds: string[] }[] };

const minutes = (n: number) => fixture.emulator.ctx.clock.setOffset(n * 60_000);
const circle = async (id: string, as = owner) => (await call('GET', `${CIRCLES}/${id}`, as)).body;
const memberIds = async (id: string) =>
  (await call('GET', `${CIRCLES}/${id}/members`, owner)).body.items.map(
    (m: { playerId: string }) => m.playerId,
  );

beforeEach(async () => {
  owner = member('Olive');
  guest = member('Gus');
  tree = (
    await control('tree', {
      ownerPlayerId: owner.id,
      name: 'Summer Fest',
      startsInMinutes: 60,
      endsInMinutes: 600,
      timeZone: 'Europe/Lisbon',
      sessions: [{ name: 'Opening', startsInMinutes: 60, endsInMinutes: 90, membershipReach: 0 }],
      rooms: [
        {
          name: 'Barn',
          sessions: [
            { name: 'Drums', startsInMinutes: 120, endsInMinutes: 180, membershipReach: 2 },
            { name: 'Songs', startsInMinutes: 120, endsInMinutes: 180 },
          ],
        },
      ],
    })
  ).body;
});

describe('an event tree', () => {
  it('hands its window and zone down to a room without its own', async () => {
    const event = await circle(tree.eventId);
    const room = await circle(tree.rooms[0]!.id);
    expect(event).toMatchObject({ childrenCount: 2, timeZone: 'Europe/Lisbon' });
    expect(room).toMatchObject({
      type: 'Location',
      parentCircleId: tree.eventId,
      rootCircleId: tree.eventId,
      startsAt: null,
      timeZone: null,
      effectiveStartsAt: event.startsAt,
      effectiveEndsAt: event.endsAt,
      effectiveTimeZone: 'Europe/Lisbon',
      membershipReach: 1,
    });
    const drums = await circle(tree.rooms[0]!.sessionIds[0]!);
    expect(drums.effectiveStartsAt).toBe(drums.startsAt);
    expect(drums.effectiveStartsAt > event.startsAt).toBe(true);
  });

  it('runs while the clock is inside the window', async () => {
    const drumsId = tree.rooms[0]!.sessionIds[0]!;
    const running = async () => [
      (await circle(tree.eventId)).isActive,
      (await circle(tree.rooms[0]!.id)).isActive,
      (await circle(drumsId)).isActive,
    ];
    expect(await running()).toEqual([false, false, false]);
    minutes(61);
    expect(await running()).toEqual([true, true, false]);
    minutes(150);
    expect(await running()).toEqual([true, true, true]);
    minutes(601);
    expect(await running()).toEqual([false, false, false]);
    const active = await call('GET', `${CIRCLES}?active=false`, owner);
    expect(active.body.items).toMatchObject([{ id: tree.eventId }]);
  });

  it('lists rooms and sessions as children, by type', async () => {
    const children = await call('GET', `${CIRCLES}/${tree.eventId}/children?type=Location`, guest);
    expect(children.body.items).toMatchObject([{ id: tree.rooms[0]!.id, name: 'Barn' }]);
  });

  it('lets only managers of the parent add rooms and sessions, within its window', async () => {
    const session = (as: Member, fields: object = {}) =>
      identityIds(as).then(([identityId]) =>
        call('POST', CIRCLES, as, {
          name: 'Late jam',
          type: 'Event',
          visibility: 'Public',
          identityId,
          parentCircleId: tree.rooms[0]!.id,
          ...fields,
        }),
      );
    expect((await session(guest)).status).toBe(403);
    expect((await session(owner, { visibility: 'Published' })).body.code).toBe(
      'visibility_invalid',
    );
    expect((await session(owner, { endsAt: '2999-01-01T00:00:00Z' })).body.code).toBe(
      'circle_window_outside',
    );
    expect((await session(owner, { type: 'Location' })).body.code).toBe('circle_type_invalid');
    expect((await session(owner)).body).toMatchObject({ parentCircleId: tree.rooms[0]!.id });
  });
});

describe('memberships handed up', () => {
  beforeEach(async () => {
    for (const id of [tree.rooms[0]!.sessionIds[0]!, tree.sessionIds[0]!]) {
      await act(guest, 'join', { circleId: id });
    }
  });

  it('reach as far up as the session says, while it is on', async () => {
    const [drums] = tree.rooms[0]!.sessionIds;
    expect(await memberIds(tree.eventId)).toEqual([owner.id]);
    minutes(130);
    expect(await memberIds(tree.rooms[0]!.id)).toEqual([owner.id, guest.id]);
    expect(await memberIds(tree.eventId)).toEqual([owner.id, guest.id]);
    const rows = (await call('GET', `${CIRCLES}/${tree.eventId}/members`, guest)).body.items;
    expect(rows[1]).toMatchObject({ derived: true, viaCircleName: 'Drums', role: 'Member' });
    expect(await circle(tree.eventId, guest)).toMatchObject({
      myRole: 'Member',
      myMembershipId: null,
      memberCount: 2,
    });
    expect((await call('GET', CIRCLES, guest)).body.items).toMatchObject([{ id: tree.eventId }]);
    // The opening session reaches no further than itself.
    minutes(70);
    expect(await memberIds(tree.eventId)).toEqual([owner.id]);
    expect(await memberIds(drums!)).toEqual([owner.id, guest.id]);
  });

  it('answer 409 to changes made where they are only handed up', async () => {
    minutes(130);
    const eventId = tree.eventId;
    for (const answer of [
      await call('POST', `${CIRCLES}/${eventId}/members/${guest.id}/role`, owner, {
        role: 'Helper',
      }),
      await call('DELETE', `${CIRCLES}/${eventId}/members/${guest.id}`, owner),
      await call('POST', `${CIRCLES}/${eventId}/leave`, guest),
      await call('POST', `${CIRCLES}/${eventId}/notifications`, guest, {
        messages: false,
        calls: false,
      }),
    ]) {
      expect(answer).toMatchObject({ status: 409, body: { code: 'membership_derived' } });
    }
  });
});

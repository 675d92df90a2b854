// Who may make which call: each call tried by the Owner, an Organizer, a Moderator, a Member and
// an outsider of the same circle, against another member who is a plain Member.
import { beforeEach, describe, expect, it } from 'vitest';
import { CIRCLES, useCirclesEmulator, type Member } from './fixture.ts';

const { member, call, create, act } = useCirclesEmulator();

type Who = 'owner' | 'organizer' | 'moderator' | 'member' | 'outsider';
let people: Record<Who, Member>;
let target: Member;
let circleId: string;

beforeEach(async () => {
  people = {
    owner: member('Olive'),
    organizer: member('Oscar'),
    moderator: member('Mona'),
    member: member('Milo'),
    outsider: member('Otto'),
  };
  target = member('Tess');
  circleId = (await create(people.owner)).id;
  for (const [who, role] of [
    ['organizer', 'Organizer'],
    ['moderator', 'Moderator'],
    ['member', 'Member'],
  ] as const) {
    await act(people.owner, 'addMember', { circleId, body: { playerId: people[who].id, role } });
  }
  await act(people.owner, 'addMember', { circleId, body: { playerId: target.id } });
});

type Attempt = (as: Member) => Promise<{ status: number }>;

const attempts: Record<string, Attempt> = {
  'read the circle': (as) => call('GET', `${CIRCLES}/${circleId}`, as),
  'list members': (as) => call('GET', `${CIRCLES}/${circleId}/members`, as),
  edit: (as) => call('PATCH', `${CIRCLES}/${circleId}`, as, { description: 'Sings at night' }),
  'add a member': (as) =>
    call('POST', `${CIRCLES}/${circleId}/members`, as, { playerId: member('New').id }),
  'make a member a moderator': (as) =>
    call('POST', `${CIRCLES}/${circleId}/members/${target.id}/role`, as, { role: 'Moderator' }),
  'make a member an organizer': (as) =>
    call('POST', `${CIRCLES}/${circleId}/members/${target.id}/role`, as, { role: 'Organizer' }),
  'remove a member': (as) => call('DELETE', `${CIRCLES}/${circleId}/members/${target.id}`, as),
  'set own notifications': (as) =>
    call('POST', `${CIRCLES}/${circleId}/notifications`, as, { messages: false, calls: true }),
  'message a member': (as) => call('POST', `${CIRCLES}/${circleId}/chat/${target.id}`, as),
  'delete the circle': (as) => call('DELETE', `${CIRCLES}/${circleId}`, as),
};

// Expected statuses for: owner, organizer, moderator, member, outsider.
const table: [string, number[]][] = [
  ['read the circle', [200, 200, 200, 200, 200]],
  ['list members', [200, 200, 200, 200, 403]],
  ['edit', [200, 200, 403, 403, 403]],
  ['add a member', [200, 200, 403, 403, 403]],
  ['make a member a moderator', [200, 200, 403, 403, 403]],
  ['make a member an organizer', [200, 403, 403, 403, 403]],
  ['remove a member', [204, 204, 403, 403, 403]],
  ['set own notifications', [200, 200, 200, 200, 403]],
  ['message a member', [200, 200, 200, 200, 403]],
  ['delete the circle', [204, 403, 403, 403, 403]],
];

describe('rights per role', () => {
  const order: Who[] = ['owner', 'organizer', 'moderator', 'member', 'outsider'];
  it.each(table)('%s', async (name, statuses) => {
    const got: number[] = [];
    // The owner goes last, so that a deletion they may make leaves the others something to try.
    for (const who of [...order.slice(1), order[0]!]) {
      got.push((await attempts[name]!(people[who])).status);
      // Each try starts from the same circle: a removed member is added back, a role reset.
      await act(people.owner, 'addMember', { circleId, body: { playerId: target.id } });
      await act(people.owner, 'setRole', {
        circleId,
        playerId: target.id,
        body: { role: 'Member' },
      });
    }
    expect([got[4], ...got.slice(0, 4)]).toEqual(statuses);
  });
});

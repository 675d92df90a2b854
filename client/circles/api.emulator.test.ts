// @vitest-environment node
// (Node's own FormData and Blob: Node's fetch cannot send jsdom's, so a picture upload would hang.)
// The circle calls against the real service emulator: what the client sends is what the service
// takes, and what it answers reads as the records the screens and the store rely on.
import { emulatorForThisFile, type EmulatedMember } from '../foundation/session/testEmulator';
import { ApiError } from '../foundation/transport';
import * as api from './api';
import type { CircleInput } from './records';

const service = vi.hoisted(() => ({ base: '' }));
vi.mock('../foundation/buildInfo', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../foundation/buildInfo')>()),
  get API_BASE_URL() {
    return service.base;
  },
}));

type Member = EmulatedMember;

const emulator = emulatorForThisFile((base) => (service.base = base));
const member = (nickname: string) => emulator().member(nickname);

function create(owner: Member, fields: Partial<CircleInput> = {}) {
  return api.createCircle(owner.token, {
    name: 'Choir',
    type: 'Community',
    visibility: 'Public',
    parentCircleId: null,
    identityId: owner.identityId,
    ...fields,
  });
}

async function failure(call: Promise<unknown>): Promise<ApiError> {
  const error = await call.then(
    () => new Error('expected a failure'),
    (e: unknown) => e,
  );
  expect(error).toBeInstanceOf(ApiError);
  return error as ApiError;
}

const ZONED = /(Z|[+-]\d\d:\d\d)$/;

describe('circle calls against the emulator', () => {
  it('creates, previews, joins, lists members, changes a role, leaves and deletes', async () => {
    const wren = await member('Wren');
    const robin = await member('Robin');

    const choir = await create(wren, { description: 'We sing.' });
    expect(choir).toMatchObject({ name: 'Choir', myRole: 'Owner', parentCircleId: null });
    expect(choir.createdUtc).toMatch(ZONED);

    const preview = await api.fetchCirclePreview(choir.id);
    expect(preview).toMatchObject({ id: choir.id, name: 'Choir', type: 'Community' });

    const joined = await api.joinCircle(robin.token, choir.id, robin.identityId);
    expect(joined).toMatchObject({ myRole: 'Member', memberCount: 2 });
    expect(joined.myIdentity?.id).toBe(robin.identityId);
    expect((await api.fetchCircles(robin.token)).items.map((item) => item.id)).toEqual([choir.id]);

    const members = await api.fetchCircleMembers(wren.token, choir.id, { limit: 50 });
    expect(members.items.map((each) => [each.playerId, each.role, each.isMe])).toEqual(
      expect.arrayContaining([
        [wren.id, 'Owner', true],
        [robin.id, 'Member', false],
      ]),
    );
    expect(members.items.every((each) => ZONED.test(each.joinedUtc ?? ''))).toBe(true);

    const promoted = await api.setCircleMemberRole(wren.token, choir.id, robin.id, 'Moderator');
    expect(promoted).toMatchObject({ playerId: robin.id, role: 'Moderator' });

    const renamed = await api.updateCircle(wren.token, choir.id, { name: 'Big choir' });
    expect(renamed.name).toBe('Big choir');

    await api.leaveCircle(robin.token, choir.id);
    expect((await api.fetchCircles(robin.token)).items).toEqual([]);

    await api.deleteCircle(wren.token, choir.id);
    expect((await failure(api.fetchCircle(wren.token, choir.id))).status).toBe(404);
  });

  it('pages the list with a cursor, and filters it by type', async () => {
    const wren = await member('Wren');
    for (const name of ['One', 'Two', 'Three']) await create(wren, { name });
    await create(wren, { name: 'Kin', type: 'Family', visibility: 'Hidden' });

    const first = await api.fetchCircles(wren.token, { limit: 2 });
    expect(first.items).toHaveLength(2);
    const rest = await api.fetchCircles(wren.token, { after: first.nextCursor!, limit: 2 });
    const all = [...first.items, ...rest.items].map((item) => item.name);
    expect(all.sort()).toEqual(['Kin', 'One', 'Three', 'Two']);

    const families = await api.fetchCircles(wren.token, { type: 'Family' });
    expect(families.items.map((item) => item.name)).toEqual(['Kin']);
  });

  it("gives an event's rooms and sessions as its children", async () => {
    const wren = await member('Wren');
    const built = await emulator().call<{ eventId: string; rooms: { id: string }[] }>(
      'POST',
      '/__test/circles/tree',
      {
        ownerPlayerId: wren.id,
        name: 'Festival',
        startsInMinutes: 60,
        endsInMinutes: 600,
        rooms: [{ name: 'Hall', sessions: [{ name: 'Opening', startsInMinutes: 60 }] }],
      },
    );
    const children = await api.fetchCircleChildren(wren.token, built.eventId);
    expect(children.items.map((child) => [child.name, child.parentCircleId])).toEqual([
      ['Hall', built.eventId],
    ]);
    const festival = await api.fetchCircle(wren.token, built.eventId);
    expect([festival.type, festival.startsAt]).toEqual(['Event', expect.stringMatching(ZONED)]);
  });

  it('suggests a place visited often enough, and forgets it once dismissed or joined', async () => {
    const wren = await member('Wren');
    const robin = await member('Robin');
    const geo = { latitude: 52.5, longitude: 13.4, radiusMeters: 200 };
    const cafe = await create(wren, {
      name: 'Café',
      type: 'Location',
      geo,
      locationJoinThreshold: 2,
    });
    const park = await create(wren, {
      name: 'Park',
      type: 'Location',
      geo,
      locationJoinThreshold: 2,
    });
    for (const place of [cafe, park]) {
      await emulator().control('circles/visits', {
        playerId: robin.id,
        circleId: place.id,
        count: 3,
      });
    }

    const suggested = await api.fetchSuggestedCircles(robin.token);
    expect(suggested.map((each) => [each.circle.id, each.count]).sort()).toEqual(
      [
        [cafe.id, 3],
        [park.id, 3],
      ].sort(),
    );
    expect(suggested[0]!.circle.geo).toEqual(geo);

    await api.dismissLocationJoin(robin.token, cafe.id);
    const joined = await api.confirmLocationJoin(robin.token, park.id, robin.identityId);
    expect(joined.myRole).toBe('Member');
    expect(await api.fetchSuggestedCircles(robin.token)).toEqual([]);
  });

  it('folds two networks of others into one combined row with its members', async () => {
    const wren = await member('Wren');
    const moss = await member('Moss');
    const robin = await member('Robin');
    const guild = await create(wren, { name: 'Guild', type: 'Network' });
    const forum = await create(moss, { name: 'Forum', type: 'Network' });
    for (const network of [guild, forum]) {
      await api.joinCircle(robin.token, network.id, robin.identityId);
    }

    const [row, ...others] = await api.fetchCombinedCircles(robin.token);
    expect(others).toEqual([]);
    expect(row).toMatchObject({ type: 'Network', anchor: null, circleCount: 2, memberCount: 3 });
    expect(row!.circles.map((circle) => circle.id).sort()).toEqual([guild.id, forum.id].sort());

    const people = await api.fetchCombinedMembers(robin.token, { type: 'Network', limit: 50 });
    const robinsRow = people.items.find((person) => person.playerId === robin.id);
    expect(robinsRow?.circles.map((circle) => circle.id).sort()).toEqual(
      [guild.id, forum.id].sort(),
    );
  });

  it('sets and removes a picture, and refuses one from a member who may not', async () => {
    const wren = await member('Wren');
    const robin = await member('Robin');
    const choir = await create(wren);
    await api.joinCircle(robin.token, choir.id, robin.identityId);
    const jpeg = new Blob([new Uint8Array([0xff, 0xd8, 0xff, 0xe0, 0, 0x10])], {
      type: 'image/jpeg',
    });

    const pictured = await api.uploadCircleImage(wren.token, choir.id, jpeg);
    expect(pictured.imageUrl).toMatch(/^https?:\/\//);
    expect((await api.deleteCircleImage(wren.token, choir.id)).imageUrl).toBeNull();

    const refused = await failure(api.uploadCircleImage(robin.token, choir.id, jpeg));
    expect(refused.kind).toBe('client');
    expect(refused.code).toBeTruthy();
  });

  it("keeps an id with slashes inside the circle's own address", async () => {
    const wren = await member('Wren');
    const robin = await member('Robin');
    const choir = await create(wren);
    await api.joinCircle(robin.token, choir.id, robin.identityId);

    const sneaky = `x/../../circles/${choir.id}/leave`;
    expect((await failure(api.fetchCircle(robin.token, sneaky))).status).toBe(404);
    expect((await api.fetchCircles(robin.token)).items.map((item) => item.id)).toEqual([choir.id]);
  });
});

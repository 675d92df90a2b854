import { beforeEach, describe, expect, it } from 'vitest';
import { CIRCLES, useCirclesEmulator, type Member } from './circles/fixture.ts';

const { fixture, member, call, tryCreate, create, act, identityIds, newIdentity, connect } =
  useCirclesEmulator();

const ZONELESS = /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}$/;

let wren: Member;
let robin: Member;

beforeEach(() => {
  wren = member('Wren');
  robin = member('Robin');
});

describe('a new circle', () => {
  it('makes the creator its Owner under the identity they chose', async () => {
    const night = await newIdentity(wren, 'Night Wren');
    const made = await create(wren, { identityId: night, description: '  Sings at night  ' });
    expect(made).toMatchObject({
      name: 'Night Choir',
      type: 'FriendGroup',
      visibility: 'InviteOnly',
      description: 'Sings at night',
      memberCount: 1,
      childrenCount: 0,
      parentCircleId: null,
      rootCircleId: made.id,
      myRole: 'Owner',
      myRoles: ['Owner'],
      myIdentity: { id: night, nickname: 'Night Wren' },
      myNotifications: { messages: true, calls: false },
      notificationsOffered: true,
      canManage: true,
      canModerate: true,
      sharingBy: 'Organizers',
      sharing: { regime: 'Open', myLevel: 'Everyone', location: 'None', allowChat: true },
      introductionsOptIn: false,
      locationJoinThreshold: 3,
      isActive: false,
    });
    expect(made.createdUtc).toMatch(ZONELESS);
    expect(made.joinedUtc).toMatch(ZONELESS);
    expect(made.myMembershipId).toEqual(expect.any(String));
  });

  it.each([
    ['a name of one letter', { name: ' W ' }, 'circle_name_invalid'],
    ['a name of 81 letters', { name: 'x'.repeat(81) }, 'circle_name_invalid'],
    ['Other without a description', { type: 'Other' }, 'type_description_invalid'],
    [
      'a latitude above 90',
      { geo: { latitude: 91, longitude: 0, radiusMeters: 5 } },
      'circle_geo_invalid',
    ],
    [
      'a radius of 0',
      { geo: { latitude: 1, longitude: 0, radiusMeters: 0 } },
      'circle_geo_invalid',
    ],
    ['a threshold of 21', { locationJoinThreshold: 21 }, 'threshold_invalid'],
    [
      'an end before the start',
      { startsAt: '2030-01-02T10:00:00Z', endsAt: '2030-01-01T10:00:00Z' },
      'circle_window_invalid',
    ],
    ['an unknown time zone', { type: 'Event', timeZone: 'Mars/Olympus' }, 'time_zone_invalid'],
    [
      'a country code of three letters',
      { type: 'Location', address: { countryCode: 'DEU' } },
      'address_invalid',
    ],
  ])('refuses %s', async (_case, fields, code) => {
    expect(await tryCreate(wren, fields)).toMatchObject({ status: 400, body: { code } });
  });

  it('belongs only to identities the creator may use', async () => {
    const robins = (await identityIds(robin))[0];
    for (const fields of [{ identityId: robins }, { ownedByIdentityId: robins }]) {
      expect(await tryCreate(wren, fields)).toMatchObject({
        status: 403,
        body: { code: 'identity_not_yours' },
      });
    }
  });

  it('keeps a described Other type and an upper-case country code', async () => {
    const other = await create(wren, { type: 'Other', typeDescription: ' A book club ' });
    expect(other.typeDescription).toBe('A book club');
    const place = await create(wren, {
      type: 'Location',
      address: { line1: 'Hof 1', countryCode: 'de' },
    });
    expect(place.address).toMatchObject({ line1: 'Hof 1', countryCode: 'DE', city: null });
  });
});

describe('changing a circle', () => {
  it('patches the given fields, clears on request and keeps the rest', async () => {
    const made = await create(wren, {
      type: 'Event',
      startsAt: '2030-01-01T10:00:00Z',
      endsAt: '2030-01-01T12:00:00Z',
      geo: { latitude: 52.52, longitude: 13.405, radiusMeters: 500 },
    });
    const changed = await call('PATCH', `${CIRCLES}/${made.id}`, wren, {
      name: 'Day Choir',
      clearGeo: true,
      memberVisibilityChoices: ['Everyone', 'Nobody'],
    });
    expect(changed.body).toMatchObject({
      name: 'Day Choir',
      geo: null,
      startsAt: '2030-01-01T10:00:00.000Z',
      sharing: { regime: 'ChosenByMember', choices: ['Everyone', 'Nobody'] },
    });
    const cleared = await call('PATCH', `${CIRCLES}/${made.id}`, wren, { clearWindow: true });
    expect(cleared.body).toMatchObject({ startsAt: null, endsAt: null, name: 'Day Choir' });
  });

  it('lets members choose only the levels the circle offers', async () => {
    const { id } = await create(wren);
    await call('PATCH', `${CIRCLES}/${id}`, wren, {
      memberVisibilityChoices: ['Connections', 'Nobody'],
    });
    const sharing = (body: object) => call('POST', `${CIRCLES}/${id}/sharing`, wren, body);
    expect(
      (await sharing({ visibility: 'Nobody', location: 'Approximate' })).body.sharing,
    ).toMatchObject({
      myLevel: 'Nobody',
      location: 'Approximate',
    });
    expect(await sharing({ visibility: 'Everyone' })).toMatchObject({
      status: 409,
      body: { code: 'level_not_offered' },
    });
  });
});

describe('seeing circles', () => {
  it('hides a Hidden circle from outsiders, its preview too, and shows others a preview without a token', async () => {
    const hidden = await create(wren, { visibility: 'Hidden' });
    const open = await create(wren, { visibility: 'Public', description: 'Come along' });
    for (const as of [robin, null]) {
      const url = `${CIRCLES}/${hidden.id}${as ? '' : '/preview'}`;
      expect((await call('GET', url, as)).status).toBe(404);
    }
    expect((await call('GET', `${CIRCLES}/${open.id}/preview`, null)).body).toEqual({
      id: open.id,
      name: 'Night Choir',
      type: 'FriendGroup',
      visibility: 'Public',
      imageUrl: null,
      memberCount: 1,
      description: 'Come along',
      startsAt: null,
      endsAt: null,
    });
    const seen = (await call('GET', `${CIRCLES}/${open.id}`, robin)).body;
    expect(seen).toMatchObject({ myRole: null, myIdentity: null, canManage: false });
    expect(seen).not.toHaveProperty('sharing');
  });

  it('lists the caller’s top-level circles, last joined first, by type and in pages', async () => {
    const first = await create(wren, { type: 'Family' });
    fixture.emulator.ctx.clock.setOffset(60_000);
    const second = await create(wren, { type: 'Network' });
    await create(robin);
    const page = (query: string) => call('GET', `${CIRCLES}${query}`, wren);

    const one = (await page('?limit=1')).body;
    expect(one.items.map((c: { id: string }) => c.id)).toEqual([second.id]);
    const two = (await page(`?limit=1&after=${one.nextCursor}`)).body;
    expect(two).toMatchObject({ items: [{ id: first.id }], nextCursor: null });
    expect((await page('?type=Family')).body.items).toMatchObject([{ id: first.id }]);
    expect((await page('?active=true')).body.items).toEqual([]);
  });

  it.each(['near?south=0&west=0&north=1&east=1', 'suggested', 'combined'])(
    'takes circles/%s as its own call, not as a circle id',
    async (path) => {
      expect((await call('GET', `${CIRCLES}/${path}`, wren)).status).toBe(200);
    },
  );
});

describe('joining and leaving', () => {
  it('lets anyone join a Public circle, nobody an invite-only one', async () => {
    const open = await create(wren, { visibility: 'Public' });
    const closed = await create(wren);
    const identityId = (await identityIds(robin))[0];
    const join = (id: string) => call('POST', `${CIRCLES}/${id}/join`, robin, { identityId });
    expect((await join(open.id)).body).toMatchObject({ myRole: 'Member', memberCount: 2 });
    expect(await join(open.id)).toMatchObject({ status: 409, body: { code: 'already_member' } });
    expect(await join(closed.id)).toMatchObject({
      status: 403,
      body: { code: 'circle_invite_only' },
    });
  });

  it('keeps the last Owner in, and lets them go once another is Owner', async () => {
    const { id } = await create(wren);
    await act(wren, 'addMember', { circleId: id, body: { playerId: robin.id } });
    const leave = () => call('POST', `${CIRCLES}/${id}/leave`, wren);
    expect(await leave()).toMatchObject({ status: 409, body: { code: 'last_owner' } });
    await act(wren, 'setRole', { circleId: id, playerId: robin.id, body: { role: 'Owner' } });
    expect((await leave()).status).toBe(204);
    expect((await call('GET', `${CIRCLES}/${id}`, robin)).body.memberCount).toBe(1);
  });

  it('never changes the Owner’s role or one’s own', async () => {
    const { id } = await create(wren);
    await act(wren, 'addMember', { circleId: id, body: { playerId: robin.id, role: 'Organizer' } });
    const role = (as: Member, of: Member) =>
      call('POST', `${CIRCLES}/${id}/members/${of.id}/role`, as, { role: 'Member' });
    expect(await role(robin, wren)).toMatchObject({ status: 403, body: { code: 'owner_role' } });
    expect(await role(robin, robin)).toMatchObject({
      status: 403,
      body: { code: 'own_membership' },
    });
    expect(await role(wren, wren)).toMatchObject({ status: 403, body: { code: 'own_membership' } });
  });
});

describe('members', () => {
  it('lists members in pages with who is who', async () => {
    const { id } = await create(wren, { type: 'Event' });
    await act(wren, 'addMember', { circleId: id, body: { playerId: robin.id, role: 'Helper' } });
    expect((await call('GET', `${CIRCLES}/${id}`, robin)).body).toMatchObject({
      canManage: false,
      canManageSite: false,
      canModerate: false,
    });
    await act(wren, 'setRole', { circleId: id, playerId: robin.id, body: { role: 'Webmaster' } });
    expect((await call('GET', `${CIRCLES}/${id}`, robin)).body).toMatchObject({
      canManage: false,
      canManageSite: true,
      canManageIntroductions: false,
    });
    await act(wren, 'setRole', { circleId: id, playerId: robin.id, body: { role: 'Helper' } });
    const { body } = await call('GET', `${CIRCLES}/${id}/members?limit=1`, robin);
    expect(body.items).toEqual([
      expect.objectContaining({ playerId: wren.id, role: 'Owner', isMe: false, derived: false }),
    ]);
    const next = await call('GET', `${CIRCLES}/${id}/members?after=${body.nextCursor}`, robin);
    expect(next.body.items).toEqual([
      expect.objectContaining({
        playerId: robin.id,
        identity: { id: (await identityIds(robin))[0], nickname: 'Robin' },
        role: 'Helper',
        isMe: true,
        viaCircleName: null,
        onProgramme: false,
        programmeDisplay: 'Default',
        bioOverride: null,
      }),
    ]);
    expect(next.body.items[0].joinedUtc).toMatch(ZONELESS);
  });

  it('sets programme display and bios, and answers a chat target', async () => {
    const { id } = await create(wren, { type: 'Event' });
    await act(wren, 'addMember', { circleId: id, body: { playerId: robin.id, role: 'Helper' } });
    const shown = await call('POST', `${CIRCLES}/${id}/members/${robin.id}/programme`, wren, {
      programmeDisplay: 'Shown',
    });
    expect(shown.body).toMatchObject({ programmeDisplay: 'Shown', onProgramme: true });
    const bio = await call('POST', `${CIRCLES}/${id}/bio`, robin, { bio: '<p>Drums</p>' });
    expect(bio.body).toMatchObject({ isMe: true, bioOverride: '<p>Drums</p>' });
    expect((await call('GET', `${CIRCLES}/${id}`, robin)).body.myBio).toBe('<p>Drums</p>');

    const chat = () => call('POST', `${CIRCLES}/${id}/chat/${robin.id}`, wren);
    const pair = [wren.id, robin.id].sort().join('~');
    expect((await chat()).body).toEqual({ targetKind: 'CircleMember', targetId: `${id}~${pair}` });
    const connectionId = await connect(wren, robin);
    expect((await chat()).body).toEqual({ targetKind: 'Connection', targetId: connectionId });
    await call('POST', `${CIRCLES}/${id}/sharing`, robin, { allowChat: false });
    expect(await chat()).toMatchObject({ status: 403, body: { code: 'chat_not_allowed' } });
  });
});

describe('the circle picture', () => {
  const JPEG = new Uint8Array([0xff, 0xd8, 0xff, 0xe0, 1, 2, 3, 4, 0xff, 0xd9]);

  async function upload(id: string, as: Member) {
    const form = new FormData();
    form.append('file', new Blob([JPEG]), 'circle.jpg');
    const encoded = new Response(form);
    const response = await fixture.emulator.app.inject({
      method: 'POST',
      url: `${CIRCLES}/${id}/image`,
      payload: Buffer.from(await encoded.arrayBuffer()),
      headers: {
        authorization: `Bearer ${as.token}`,
        'content-type': encoded.headers.get('content-type')!,
      },
    });
    return { status: response.statusCode, body: response.json() };
  }

  it('is set and removed by managers only', async () => {
    const { id } = await create(wren, { visibility: 'Public' });
    await act(robin, 'join', { circleId: id });
    expect(await upload(id, robin)).toMatchObject({ status: 403 });
    const uploaded = await upload(id, wren);
    expect(uploaded.body.imageUrl).toMatch(/\/media\/[\w-]+$/);
    expect((await call('GET', `${CIRCLES}/${id}/preview`, null)).body.imageUrl).toBe(
      uploaded.body.imageUrl,
    );
    expect((await call('DELETE', `${CIRCLES}/${id}/image`, robin)).status).toBe(403);
    expect((await call('DELETE', `${CIRCLES}/${id}/image`, wren)).body.imageUrl).toBeNull();
  });
});

describe('the act test control', () => {
  it('checks the body as the call does and answers what the call answers', async () => {
    const made = await act(wren, 'create', {
      body: { name: 'Backyard', type: 'Family', visibility: 'Public' },
    });
    expect(made.body).toMatchObject({ name: 'Backyard', myRole: 'Owner' });
    expect(
      await act(wren, 'create', { body: { name: 'Backyard', type: 'Family', visibility: 1 } }),
    ).toMatchObject({ status: 400, body: { code: 'invalid_request', field: 'visibility' } });
    expect(await act(robin, 'delete', { circleId: made.body.id })).toMatchObject({
      status: 403,
    });
    expect((await act(wren, 'delete', { circleId: made.body.id })).status).toBe(204);
  });
});

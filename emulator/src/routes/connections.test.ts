import { beforeEach, describe, expect, it } from 'vitest';
import { useConnectionsEmulator, type Member } from './connections/fixture.ts';

const { fixture, member, call, identityIds, newIdentity, ask, accept, connect, record } =
  useConnectionsEmulator();

const LIST = '/api/mobile/connections';
const ZONELESS = /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}$/;
const ZONED = /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/;

let wren: Member;
let robin: Member;

beforeEach(() => {
  wren = member('Wren');
  robin = member('Robin');
});

const list = async (as: Member, query = '') => (await call('GET', `${LIST}${query}`, as)).body;

describe('two members connecting', () => {
  it('asks as one identity, accepts as another, and tags both steps on both sides', async () => {
    const nightWren = await newIdentity(wren, 'Night Wren');
    const [robinsDefault] = await identityIds(robin);

    const asked = await ask(wren, robin, nightWren);
    expect(asked.status).toBe(200);
    const id = asked.body.id;
    expect(asked.body).toMatchObject({
      status: 'Pending',
      initiatedByMe: true,
      blockedByMe: false,
      other: { id: robin.id, nickname: 'Robin' },
      sharedCircles: [],
      encounters: { pendingForMe: 0, confirmedRealWorld: 0 },
      sharingRequestedUtc: null,
      sharing: { location: 'None', locationAnyIdentity: false },
    });
    expect(asked.body.createdUtc).toMatch(ZONELESS);
    expect(asked.body.updatedUtc).toMatch(ZONED);

    const waiting = (await list(robin)).items;
    expect(waiting).toHaveLength(1);
    expect(waiting[0]).toMatchObject({
      id,
      status: 'Pending',
      initiatedByMe: false,
      other: { id: wren.id, nickname: 'Night Wren' },
    });
    expect(waiting[0]).not.toHaveProperty('tags');
    expect(waiting[0]).not.toHaveProperty('sharing');
    expect(waiting[0].other).not.toHaveProperty('imageUrl');

    fixture.emulator.ctx.clock.setOffset(60_000);
    const accepted = await accept(robin, id, robinsDefault);
    expect(accepted.body).toMatchObject({ status: 'Accepted', initiatedByMe: false });
    expect(accepted.body.updatedUtc > asked.body.updatedUtc).toBe(true);

    const { tags } = (await record(wren, id)).body;
    expect(tags).toHaveLength(4);
    const [askedWith, askedOf, acceptedFrom, acceptedBy] = tags;
    expect(askedWith.connectionEventId).toBe(askedOf.connectionEventId);
    expect(acceptedFrom.connectionEventId).toBe(acceptedBy.connectionEventId);
    expect(askedWith.connectionEventId).not.toBe(acceptedBy.connectionEventId);
    expect(tags.map((tag: any) => [tag.playerId, tag.identityId, tag.identityName])).toEqual([
      [wren.id, nightWren, 'Night Wren'],
      [robin.id, robinsDefault, 'Robin'],
      [wren.id, nightWren, 'Night Wren'],
      [robin.id, robinsDefault, 'Robin'],
    ]);
    for (const tag of tags) expect(tag.taggedAt).toMatch(ZONELESS);
  });

  describe('refusals', () => {
    it.each([
      ['an identity of somebody else', 'robin', 'robinsIdentity', 403, 'identity_not_yours'],
      ['an unknown identity', 'robin', 'nobody', 403, 'identity_not_yours'],
      ['an unknown member', 'nobody', 'own', 404, 'player_not_found'],
      ['oneself', 'wren', 'own', 400, 'connection_to_self'],
    ])('refuses a request with %s', async (_case, target, identity, status, code) => {
      const targets: Record<string, Member> = { robin, wren, nobody: { id: 'nobody', token: '' } };
      const identities: Record<string, string> = {
        own: (await identityIds(wren))[0]!,
        robinsIdentity: (await identityIds(robin))[0]!,
        nobody: 'nobody',
      };
      const answer = await ask(wren, targets[target]!, identities[identity]);
      expect(answer).toMatchObject({ status, body: { code } });
      expect((await list(wren)).items).toEqual([]);
    });

    it('refuses a second request between the same two, from either side', async () => {
      await ask(wren, robin);
      expect(await ask(wren, robin)).toMatchObject({ status: 409 });
      expect(await ask(robin, wren)).toMatchObject({
        status: 409,
        body: { code: 'connection_exists' },
      });
    });

    it('lets only the one asked accept, once, as their own identity', async () => {
      const id = (await ask(wren, robin)).body.id;
      const stranger = member('Stranger');
      const cases: [Member, string | undefined, number, string][] = [
        [wren, undefined, 403, 'connection_not_yours_to_accept'],
        [stranger, undefined, 404, 'connection_not_found'],
        [robin, (await identityIds(wren))[0], 403, 'identity_not_yours'],
      ];
      for (const [as, identityId, status, code] of cases) {
        expect(await accept(as, id, identityId), code).toMatchObject({ status, body: { code } });
      }
      expect((await accept(robin, id)).status).toBe(200);
      expect(await accept(robin, id)).toMatchObject({
        status: 409,
        body: { code: 'connection_not_pending' },
      });
    });

    it('hides a connection from everybody outside it', async () => {
      const id = await connect(wren, robin);
      const stranger = member('Stranger');
      for (const [method, path, body] of [
        ['GET', '', undefined],
        ['POST', '/block', undefined],
        ['POST', '/remove', undefined],
        ['GET', '/settings', undefined],
        ['GET', '/identities', undefined],
        ['POST', '/sharing/request', undefined],
      ] as const) {
        const answer = await call(method, `${LIST}/${id}${path}`, stranger, body);
        expect(answer, path).toMatchObject({ status: 404, body: { code: 'connection_not_found' } });
      }
      expect((await list(stranger)).items).toEqual([]);
      expect((await record(wren, id)).body.status).toBe('Accepted');
    });

    it('asks for a token', async () => {
      expect((await call('GET', LIST, null)).status).toBe(401);
    });
  });
});

describe('blocking and removing', () => {
  let id: string;

  beforeEach(async () => {
    id = await connect(wren, robin);
  });

  const block = (as: Member) => call('POST', `${LIST}/${id}/block`, as);
  const remove = (as: Member) => call('POST', `${LIST}/${id}/remove`, as);
  const view = async (as: Member) => {
    const { status, blockedByMe } = (await record(as, id)).body;
    return { status, blockedByMe };
  };

  it('shows a block as blocked to both, and as theirs only to the one who blocked', async () => {
    expect((await block(robin)).status).toBe(204);
    expect(await view(robin)).toEqual({ status: 'Blocked', blockedByMe: true });
    expect(await view(wren)).toEqual({ status: 'Blocked', blockedByMe: false });
    expect((await list(wren, '?status=Blocked')).items).toHaveLength(1);
    expect((await list(wren, '?status=Accepted')).items).toEqual([]);
  });

  it('keeps a block until the one who blocked removes the connection', async () => {
    await block(robin);
    expect((await remove(wren)).status).toBe(204);
    expect(await view(robin)).toEqual({ status: 'Blocked', blockedByMe: true });
    expect(await ask(wren, robin)).toMatchObject({ status: 409 });

    expect((await remove(robin)).status).toBe(204);
    expect((await record(robin, id)).status).toBe(404);
    expect((await list(wren)).items).toEqual([]);
    expect((await ask(wren, robin)).status).toBe(200);
  });

  it('keeps the other block when one of two lets go', async () => {
    await block(robin);
    await block(wren);
    expect(await view(wren)).toEqual({ status: 'Blocked', blockedByMe: true });
    await remove(robin);
    expect(await view(robin)).toEqual({ status: 'Blocked', blockedByMe: false });
    expect(await view(wren)).toEqual({ status: 'Blocked', blockedByMe: true });
  });

  it('removes a pending request, whichever side withdraws or declines', async () => {
    const lark = member('Lark');
    for (const side of ['asker', 'asked'] as const) {
      const pending = (await ask(wren, lark)).body.id;
      expect(
        (await call('POST', `${LIST}/${pending}/remove`, side === 'asker' ? wren : lark)).status,
      ).toBe(204);
      expect((await record(wren, pending)).status, side).toBe(404);
    }
  });
});

describe('the list', () => {
  const ids = (page: { items: { id: string }[] }) => page.items.map((item) => item.id);

  it('pages newest change first, and a cursor asked for twice gives the same page', async () => {
    const others = ['Ash', 'Bay', 'Cedar', 'Dune', 'Elm'].map(member);
    const made: string[] = [];
    for (const [index, other] of others.entries()) {
      fixture.emulator.ctx.clock.setOffset(index * 1000);
      made.push((await ask(other, wren)).body.id);
    }
    fixture.emulator.ctx.clock.setOffset(10_000);
    await accept(wren, made[1]!);
    const newestFirst = [made[1], made[4], made[3], made[2], made[0]];

    const first = await list(wren, '?limit=2');
    expect(ids(first)).toEqual(newestFirst.slice(0, 2));
    const again = `?after=${first.nextCursor}&limit=2`;
    const second = await list(wren, again);
    expect(ids(second)).toEqual(newestFirst.slice(2, 4));
    expect(await list(wren, again)).toEqual(second);
    const last = await list(wren, `?after=${second.nextCursor}&limit=2`);
    expect(last).toMatchObject({ nextCursor: null });
    expect(ids(last)).toEqual(newestFirst.slice(4));

    expect(ids(await list(wren, '?status=Pending'))).toEqual(newestFirst.slice(1));
    expect(await list(wren, '?circle=no-such-circle')).toEqual({ items: [], nextCursor: null });
    expect((await list(wren)).nextCursor).toBeNull();
  });

  it.each([
    ['an unknown status', '?status=Friends', 'invalid_request'],
    ['a made-up cursor', '?after=not*a*cursor', 'invalid_cursor'],
    ['a page too large', '?limit=201', 'invalid_limit'],
  ])('refuses %s', async (_case, query, code) => {
    expect(await call('GET', `${LIST}${query}`, wren)).toMatchObject({
      status: 400,
      body: { code },
    });
  });
});

describe('test control acting as another member', () => {
  const act = (body: object) => call('POST', '/__test/connections/act', null, body);

  it('takes each step under the rules of the calls, answering as that member sees it', async () => {
    const asked = await act({ as: robin.id, action: 'request', targetPlayerId: wren.id });
    expect(asked.body).toMatchObject({
      status: 'Pending',
      initiatedByMe: true,
      other: { id: wren.id, nickname: 'Wren' },
      tags: [{ playerId: robin.id, identityName: 'Robin' }, { playerId: wren.id }],
    });
    const id = asked.body.id;
    expect(await act({ as: robin.id, action: 'accept', connectionId: id })).toMatchObject({
      status: 403,
      body: { code: 'connection_not_yours_to_accept' },
    });
    expect((await accept(wren, id)).body.status).toBe('Accepted');
    expect((await act({ as: robin.id, action: 'block', connectionId: id })).body).toMatchObject({
      status: 'Blocked',
      blockedByMe: true,
    });
    expect((await record(wren, id)).body.blockedByMe).toBe(false);
    expect((await act({ as: robin.id, action: 'remove', connectionId: id })).status).toBe(204);
    expect((await record(wren, id)).status).toBe(404);
  });

  it('accepts as the identity it is given', async () => {
    const nightRobin = await newIdentity(robin, 'Night Robin');
    const id = (await ask(wren, robin)).body.id;
    await act({ as: robin.id, action: 'accept', connectionId: id, identityId: nightRobin });
    expect((await list(wren)).items[0].other.nickname).toBe('Night Robin');
  });

  it.each([
    ['an unknown member', { as: 'nobody', action: 'block', connectionId: 'x' }, 404],
    ['a request without a target', { as: 'robin', action: 'request' }, 400],
    ['a step without a connection', { as: 'robin', action: 'block' }, 400],
    ['an unknown action', { as: 'robin', action: 'wave', connectionId: 'x' }, 400],
  ])('refuses %s', async (_case, body, status) => {
    const as = body.as === 'robin' ? robin.id : body.as;
    expect((await act({ ...body, as })).status).toBe(status);
  });

  it('links two members as accepted, also when one had asked already', async () => {
    await ask(robin, wren);
    const linked = await call('POST', '/__test/connections/link', null, {
      playerA: wren.id,
      playerB: robin.id,
    });
    expect((await record(wren, linked.body.id)).body).toMatchObject({
      status: 'Accepted',
      initiatedByMe: false,
    });
  });
});

// Location-join suggestions after enough visits, and the circles in a map's view.
import { beforeEach, describe, expect, it } from 'vitest';
import { CIRCLES, useCirclesEmulator, type Member } from './fixture.ts';

const { member, call, create, control } = useCirclesEmulator();

let owner: Member;
let visitor: Member;

const BERLIN = { latitude: 52.52, longitude: 13.405, radiusMeters: 500 };

beforeEach(() => {
  owner = member('Olive');
  visitor = member('Vic');
});

const suggested = async () => (await call('GET', `${CIRCLES}/suggested`, visitor)).body;
const visit = (circleId: string, count: number) =>
  control('visits', { playerId: visitor.id, circleId, count });

describe('location-join suggestions', () => {
  it('offer a place once visits reach its threshold, until joined', async () => {
    const place = await create(owner, { type: 'Location', geo: BERLIN, locationJoinThreshold: 2 });
    const [identityId] = (await call('GET', '/api/mobile/identities', visitor)).body.map(
      (i: { id: string }) => i.id,
    );
    const confirm = () =>
      call('POST', `${CIRCLES}/${place.id}/confirm-location-join`, visitor, { identityId });
    await visit(place.id, 1);
    expect(await suggested()).toEqual([]);
    expect(await confirm()).toMatchObject({
      status: 409,
      body: { code: 'no_location_suggestion' },
    });
    await visit(place.id, 1);
    const [suggestion] = await suggested();
    expect(suggestion).toMatchObject({ circle: { id: place.id, myRole: null }, count: 2 });

    // An invite-only place still takes those it asked.
    const joined = await confirm();
    expect(joined.body).toMatchObject({ myRole: 'Member', myIdentity: { id: identityId } });
    expect(await suggested()).toEqual([]);

    // Having left, the member is not asked again about the place they just walked away from.
    expect((await call('POST', `${CIRCLES}/${place.id}/leave`, visitor)).status).toBe(204);
    await visit(place.id, 3);
    expect(await suggested()).toEqual([]);
  });

  it('stay away once dismissed, and never come from hidden places or circles without one', async () => {
    const place = await create(owner, { type: 'Location', geo: BERLIN });
    const hidden = await create(owner, { type: 'Location', geo: BERLIN, visibility: 'Hidden' });
    const plain = await create(owner);
    for (const id of [place.id, hidden.id, plain.id]) await visit(id, 5);
    expect((await suggested()).map((s: { circle: { id: string } }) => s.circle.id)).toEqual([
      place.id,
    ]);
    const dismiss = () => call('POST', `${CIRCLES}/${place.id}/dismiss-location-join`, visitor);
    expect((await dismiss()).status).toBe(204);
    expect(await suggested()).toEqual([]);
    expect(await dismiss()).toMatchObject({
      status: 409,
      body: { code: 'no_location_suggestion' },
    });
  });
});

describe('circles near', () => {
  it('answers the places inside the box the caller may see', async () => {
    const inside = await create(owner, { type: 'Location', geo: BERLIN, visibility: 'Public' });
    await create(owner, { type: 'Location', geo: BERLIN, visibility: 'Hidden' });
    await create(owner, { type: 'Location', geo: { ...BERLIN, latitude: 48.1 } });
    const near = (query: string) => call('GET', `${CIRCLES}/near?${query}`, visitor);
    const found = await near('south=52&west=13&north=53&east=14');
    expect(found.body.map((c: { id: string }) => c.id)).toEqual([inside.id]);
    expect((await near('south=52&west=13&north=53')).status).toBe(400);
  });
});

// What connections show of the circles both members are in.
import { beforeEach, describe, expect, it } from 'vitest';
import { CIRCLES, useCirclesEmulator, type Member } from './fixture.ts';

const { member, call, create, act, connect, newIdentity } = useCirclesEmulator();

let wren: Member;
let robin: Member;
let connectionId: string;

beforeEach(async () => {
  wren = member('Wren');
  robin = member('Robin');
  connectionId = await connect(wren, robin);
});

describe('circles in connections', () => {
  it('lists the circles both are in, and filters the list by one', async () => {
    const choir = await create(wren, { name: 'Choir' });
    const band = await create(wren, { name: 'Band' });
    await create(robin, { name: 'Robin alone' });
    for (const { id } of [choir, band]) {
      await act(wren, 'addMember', { circleId: id, body: { playerId: robin.id } });
    }
    const record = (await call('GET', `/api/mobile/connections/${connectionId}`, robin)).body;
    expect(record.sharedCircles).toEqual([
      { id: band.id, name: 'Band' },
      { id: choir.id, name: 'Choir' },
    ]);

    const inCircle = async (id: string) =>
      (await call('GET', `/api/mobile/connections?circle=${id}`, wren)).body.items;
    expect(await inCircle(choir.id)).toMatchObject([{ id: connectionId }]);
    await call('DELETE', `${CIRCLES}/${choir.id}/members/${robin.id}`, wren);
    expect(await inCircle(choir.id)).toEqual([]);
  });

  it('names the circles where the other presents each identity', async () => {
    const stage = await newIdentity(robin, 'Robin on stage');
    const { id } = await create(wren, { name: 'Choir', visibility: 'Public' });
    await call('POST', `${CIRCLES}/${id}/join`, robin, { identityId: stage });
    const { options } = (
      await call('GET', `/api/mobile/connections/${connectionId}/identities`, wren)
    ).body;
    expect(options).toMatchObject([
      { identity: { nickname: 'Robin' }, circles: [] },
      { identity: { id: stage }, fromConnection: false, circles: [{ circleName: 'Choir' }] },
    ]);
  });
});

// Combined rows: circles of one kind that others own fold into one row around the member's own.
import { beforeEach, describe, expect, it } from 'vitest';
import { CIRCLES, useCirclesEmulator, type Member } from './fixture.ts';

const { member, call, create, act } = useCirclesEmulator();

let me: Member;
let ann: Member;
let ben: Member;
let cat: Member;
let ids: Record<string, string>;

async function circleOf(owner: Member, type: string, name: string, members: Member[]) {
  const { id } = await create(owner, { type, name });
  for (const m of members)
    await act(owner, 'addMember', { circleId: id, body: { playerId: m.id } });
  return id;
}

beforeEach(async () => {
  [me, ann, ben, cat] = [member('Me'), member('Ann'), member('Ben'), member('Cat')];
  ids = {
    mine: await circleOf(me, 'Family', 'My family', []),
    anns: await circleOf(ann, 'Family', 'Ann family', [me, cat]),
    bens: await circleOf(ben, 'Family', 'Ben family', [me, cat]),
    clique: await circleOf(ann, 'Clique', 'Ann clique', [me]),
    friends: await circleOf(ben, 'FriendGroup', 'Ben friends', [me]),
    network: await circleOf(ann, 'Network', 'Ann network', [me]),
  };
});

const names = (circles: { name: string }[]) => circles.map((c) => c.name);

describe('combined rows', () => {
  it('fold two or more circles of a kind owned by others, around the caller’s own', async () => {
    const { items } = (await call('GET', `${CIRCLES}/combined`, me)).body;
    expect(items).toHaveLength(2);
    const [family, friends] = items;
    expect(family).toMatchObject({
      key: `Family:${ids.mine}`,
      type: 'Family',
      anchor: { id: ids.mine, myRole: 'Owner' },
      circleCount: 3,
      // Me, Ann, Ben and Cat, Cat counted once although she is in two of them.
      memberCount: 4,
    });
    expect(names(family.circles)).toEqual(['My family', 'Ann family', 'Ben family']);
    expect(friends).toMatchObject({ key: 'FriendGroup', anchor: null, circleCount: 2 });
    expect(names(friends.circles)).toEqual(['Ann clique', 'Ben friends']);
  });

  it('answer their members once each, with the circles they are in', async () => {
    const url = `${CIRCLES}/combined/members?type=Family&anchor=${ids.mine}`;
    const { items, nextCursor } = (await call('GET', url, me)).body;
    expect(nextCursor).toBeNull();
    const cats = items.find((m: { playerId: string }) => m.playerId === cat.id);
    expect(names(cats.circles)).toEqual(['Ann family', 'Ben family']);
    expect(cats).toMatchObject({ identity: { nickname: 'Cat' }, isMe: false });
    expect(items.filter((m: { isMe: boolean }) => m.isMe)).toHaveLength(1);

    expect((await call('GET', `${CIRCLES}/combined/members?type=Network`, me)).status).toBe(404);
    expect((await call('GET', `${CIRCLES}/combined/members`, me)).status).toBe(400);
    const wrongAnchor = `${CIRCLES}/combined/members?type=Family&anchor=${ids.anns}`;
    expect((await call('GET', wrongAnchor, me)).status).toBe(404);
  });

  it('split again when the caller leaves one of the circles', async () => {
    await call('POST', `${CIRCLES}/${ids.bens}/leave`, me);
    const { items } = (await call('GET', `${CIRCLES}/combined`, me)).body;
    expect(items.map((row: { type: string }) => row.type)).toEqual(['FriendGroup']);
  });
});

import { beforeEach, describe, expect, it } from 'vitest';
import { useConnectionsEmulator, type Member } from './fixture.ts';

const { fixture, member, call, identityIds, newIdentity, ask, accept, record } =
  useConnectionsEmulator();

let wren: Member;
let robin: Member;
let robinsDefault: string;
let nightRobin: string;
let id: string;

// Wren asks Robin, who accepts as Night Robin.
beforeEach(async () => {
  wren = member('Wren');
  robin = member('Robin');
  [robinsDefault] = (await identityIds(robin)) as [string];
  nightRobin = await newIdentity(robin, 'Night Robin');
  id = (await ask(wren, robin)).body.id;
  await accept(robin, id, nightRobin);
});

const presented = (as: Member) => call('GET', `/api/mobile/connections/${id}/identities`, as);
const choose = (as: Member, identityId: string | null, mode: string) =>
  call('PUT', `/api/mobile/connections/${id}/identity`, as, { identityId, mode });
const otherAsSeenBy = async (as: Member) => {
  const listed = (await call('GET', '/api/mobile/connections', as)).body.items[0].other;
  expect((await record(as, id)).body.other).toEqual(listed);
  return listed;
};

describe('how a member sees the other', () => {
  it('offers their default and the names they used here, and goes by their latest', async () => {
    expect((await presented(wren)).body).toEqual({
      mode: 'Theirs',
      chosen: null,
      options: [
        {
          identity: { id: robinsDefault, nickname: 'Robin' },
          isTheirDefault: true,
          fromConnection: true,
          circles: [],
        },
        {
          identity: { id: nightRobin, nickname: 'Night Robin' },
          isTheirDefault: false,
          fromConnection: true,
          circles: [],
        },
      ],
    });
    expect(await otherAsSeenBy(wren)).toEqual({ id: robin.id, nickname: 'Night Robin' });
  });

  it('shows the chosen name and picture to the chooser alone, until they go back', async () => {
    fixture.emulator.ctx.db
      .prepare('UPDATE identities SET image_url = ? WHERE id = ?')
      .run('http://127.0.0.1/robin.jpg', robinsDefault);
    const chosen = await choose(wren, robinsDefault, 'BetweenUs');
    expect(chosen.body).toMatchObject({ mode: 'BetweenUs', chosen: robinsDefault });
    expect(await otherAsSeenBy(wren)).toEqual({
      id: robin.id,
      nickname: 'Robin',
      imageUrl: 'http://127.0.0.1/robin.jpg',
    });
    expect(await otherAsSeenBy(robin)).toEqual({ id: wren.id, nickname: 'Wren' });
    expect((await presented(robin)).body).toMatchObject({ mode: 'Theirs', chosen: null });

    expect((await choose(wren, null, 'Theirs')).body).toMatchObject({ mode: 'Theirs' });
    expect((await otherAsSeenBy(wren)).nickname).toBe('Night Robin');
  });

  it('forgets a choice and a tag’s name once the identity is deleted', async () => {
    await choose(wren, nightRobin, 'Everywhere');
    expect((await otherAsSeenBy(wren)).nickname).toBe('Night Robin');
    expect((await call('DELETE', `/api/mobile/identities/${nightRobin}`, robin)).status).toBe(204);

    expect((await presented(wren)).body).toMatchObject({ mode: 'Theirs', chosen: null });
    expect((await presented(wren)).body.options).toHaveLength(1);
    expect((await otherAsSeenBy(wren)).nickname).toBe('Robin');
    const robinsTags = (await record(wren, id)).body.tags.filter(
      (tag: { playerId: string }) => tag.playerId === robin.id,
    );
    expect(robinsTags.map((tag: any) => [tag.identityId, tag.identityName])).toEqual([
      [robinsDefault, 'Robin'],
      [nightRobin, null],
    ]);
  });

  it.each([
    ['"Theirs" with a name', 'robinsDefault', 'Theirs', 400],
    ['one name without a name', null, 'BetweenUs', 400],
    ['a name of the chooser', 'wrensOwn', 'Everywhere', 404],
    ['a name of theirs never shown here', 'hidden', 'BetweenUs', 404],
    ['an unknown mode', 'robinsDefault', 'Sometimes', 400],
  ])('refuses %s', async (_case, which, mode, status) => {
    const names: Record<string, string> = {
      robinsDefault,
      wrensOwn: (await identityIds(wren))[0]!,
      hidden: await newIdentity(robin, 'Hidden Robin'),
    };
    expect((await choose(wren, which && names[which]!, mode)).status).toBe(status);
    expect((await presented(wren)).body.mode).toBe('Theirs');
  });
});

import { beforeEach, describe, expect, it } from 'vitest';
import { storeConnection } from '../connections.ts';
import { useTermsEmulator, type Member } from '../terms/fixture.ts';

const { fixture, member, call } = useTermsEmulator();

const STATS = '/api/mobile/resonance/separation/stats';

let wren: Member;

async function link(a: Member, b: Member) {
  const linked = await call('POST', '/__test/connections/link', null, {
    playerA: a.id,
    playerB: b.id,
  });
  expect(linked.status).toBe(200);
}

function stats(scope: string, id?: string) {
  const query = new URLSearchParams({ scope, ...(id ? { id } : {}) });
  return call('GET', `${STATS}?${query}`, wren);
}

describe('people one to four steps away', () => {
  let identities: string[];

  // Wren - a1 - a2 - a3 - a4 - a5 in a chain, and a triangle of Wren, t1 and t2; a pending link
  // to p and one from a3 to q.
  beforeEach(async () => {
    wren = member('Wren');
    const chain = ['a1', 'a2', 'a3', 'a4', 'a5'].map(member);
    const [t1, t2, p, q] = ['t1', 't2', 'p', 'q'].map(member);
    await link(wren, chain[0]!);
    for (let i = 1; i < chain.length; i += 1) await link(chain[i - 1]!, chain[i]!);
    await link(wren, t1!);
    await link(t1!, t2!);
    await link(t2!, wren);
    storeConnection(fixture.emulator.ctx, wren.id, p!.id, 'Pending');
    storeConnection(fixture.emulator.ctx, q!.id, chain[2]!.id, 'Pending');

    await call('POST', '/api/mobile/identities', wren, { nickname: 'Night Wren' });
    identities = (await call('GET', '/api/mobile/identities', wren)).body.map((i: any) => i.id);
  });

  it('counts each member once at the shortest distance, from every identity alike', async () => {
    const expected = {
      first: 3,
      second: 1,
      third: 1,
      fourth: 1,
      inCircleFirst: null,
      inCircleSecond: null,
      on: true,
    };
    expect(identities).toHaveLength(2);
    const scopes: [string, string?][] = [
      ['Member'],
      ...identities.map((id): [string, string] => ['Identity', id]),
      ['Nearby', identities[1]!],
    ];
    for (const [scope, id] of scopes) {
      expect((await stats(scope, id)).body, `${scope} ${id}`).toEqual(expected);
    }
  });

  it('says whether Separation is on at the asked level', async () => {
    const [first, second] = identities;
    await call('PUT', '/api/mobile/resonance/settings', wren, {
      scopeKind: 'Identity',
      scopeId: second,
      engines: [{ key: 'Separation', state: 'off' }],
    });
    expect((await stats('Identity', second)).body).toMatchObject({ first: 3, on: false });
    expect((await stats('Nearby', second)).body.on).toBe(false);
    expect((await stats('Identity', first)).body.on).toBe(true);
  });

  it('counts an accepted link once it is accepted', async () => {
    const late = member('Late');
    storeConnection(fixture.emulator.ctx, late.id, wren.id, 'Pending');
    expect((await stats('Member')).body.first).toBe(3);
    storeConnection(fixture.emulator.ctx, late.id, wren.id, 'Accepted');
    expect((await stats('Member')).body.first).toBe(4);
  });
});

it('refuses the stats of an identity that is not the caller’s', async () => {
  wren = member('Wren');
  const robin = member('Robin');
  const robinsIdentity = (await call('GET', '/api/mobile/identities', robin)).body[0].id;
  expect(await stats('Identity', robinsIdentity)).toMatchObject({
    status: 403,
    body: { code: 'scope_not_yours' },
  });
});

it('refuses to link a member with themselves', async () => {
  wren = member('Wren');
  const self = await call('POST', '/__test/connections/link', null, {
    playerA: wren.id,
    playerB: wren.id,
  });
  expect(self).toMatchObject({ status: 400, body: { code: 'same_player' } });
});

import { beforeEach, describe, expect, it } from 'vitest';
import { useTermsEmulator, type Member } from './fixture.ts';

const { fixture, member, call, term } = useTermsEmulator();

const PATH = '/api/mobile/resonance/terms';

let wren: Member;
let robin: Member;

beforeEach(() => {
  wren = member('Wren');
  robin = member('Robin');
});

async function defaultIdentityOf(as: Member): Promise<string> {
  return (await call('GET', '/api/mobile/identities', as)).body[0].id;
}

function list(as: Member, scopeKind: string, scopeId: string, kind = 'Interest') {
  const query = new URLSearchParams({ scopeKind, scopeId, kind, locale: 'en' });
  return call('GET', `${PATH}?${query}`, as);
}

function save(
  as: Member,
  scopeKind: string,
  scopeId: string,
  entries: object[],
  kind = 'Interest',
) {
  return call('PUT', PATH, as, { scopeKind, scopeId, kind, locale: 'en', entries });
}

const add = (termId: string, extra: object = {}) => ({ termId, mode: 'Add', ...extra });
const remove = (termId: string) => ({ termId, mode: 'Remove' });

interface Entry {
  termId: string;
  name: string;
  inherited: boolean;
  ancestors: string[];
  sharedCount: number;
  weight?: number;
  direction?: string;
}

function byName(entries: Entry[]): Record<string, Entry> {
  return Object.fromEntries(entries.map((entry) => [entry.name, entry]));
}

describe('a list inherits from the broader scopes', () => {
  // Growing and Green living are roots; Forest gardens stands under both, Mushrooms under it.
  let growing: string;
  let green: string;
  let forest: string;
  let mushrooms: string;
  let identity: string;

  beforeEach(async () => {
    growing = await term(wren, 'Growing');
    green = await term(wren, 'Green living');
    forest = await term(wren, 'Forest gardens', 'Interest', growing);
    await call('POST', `/api/mobile/terms/${forest}/parents`, wren, { termId: green });
    mushrooms = await term(wren, 'Mushrooms', 'Interest', forest);
    identity = await defaultIdentityOf(wren);
    await save(wren, 'Member', wren.id, [add(growing, { weight: 3 }), add(mushrooms)]);
    await save(wren, 'Identity', identity, [add(green), add(forest)]);
  });

  it('marks inherited entries and lists every listed term above an entry', async () => {
    const { body } = await list(wren, 'Identity', identity);
    expect(body.resolved.map((entry: Entry) => entry.name)).toEqual([
      'Forest gardens',
      'Green living',
      'Growing',
      'Mushrooms',
    ]);
    const entries = byName(body.resolved);
    expect(entries['Growing']).toMatchObject({ inherited: true, ancestors: [], weight: 3 });
    expect(entries['Green living']).toMatchObject({ inherited: false, weight: 1 });
    expect(entries['Forest gardens']!.ancestors.sort()).toEqual([green, growing].sort());
    expect(entries['Mushrooms']!.ancestors.sort()).toEqual([forest, green, growing].sort());
    expect(body.own.map((entry: Entry) => entry.termId)).toEqual([forest, green]);
    // The account's own list knows nothing of the identity's additions.
    const account = byName((await list(wren, 'Member', wren.id)).body.resolved);
    expect(Object.keys(account)).toEqual(['Growing', 'Mushrooms']);
    expect(account['Mushrooms']!.ancestors).toEqual([growing]);
  });

  it('counts the other members who carry a term, each once', async () => {
    const robinsIdentity = await defaultIdentityOf(robin);
    await save(robin, 'Member', robin.id, [add(growing)]);
    await save(robin, 'Identity', robinsIdentity, [add(growing, { weight: 5 })]);

    const entries = byName((await list(wren, 'Identity', identity)).body.resolved);
    expect(entries['Growing']!.sharedCount).toBe(1);
    expect(entries['Mushrooms']!.sharedCount).toBe(0);
    expect((await call('GET', `/api/mobile/terms/${growing}`, robin)).body.memberCount).toBe(2);
  });

  it('hides a removed inherited entry here and in narrower scopes only', async () => {
    const answer = await save(wren, 'Identity', identity, [remove(growing)]);
    expect(Object.keys(byName(answer.body.resolved))).toEqual([
      'Forest gardens',
      'Green living',
      'Mushrooms',
    ]);
    const nearby = byName((await list(wren, 'Nearby', identity)).body.resolved);
    expect(Object.keys(nearby)).toEqual(['Forest gardens', 'Green living', 'Mushrooms']);
    expect(nearby['Green living']!.inherited).toBe(true);
    const account = byName((await list(wren, 'Member', wren.id)).body.resolved);
    expect(Object.keys(account)).toEqual(['Growing', 'Mushrooms']);

    // Adding it back makes it the identity's own.
    const back = await save(wren, 'Identity', identity, [add(growing, { weight: 2 })]);
    expect(byName(back.body.resolved)['Growing']).toMatchObject({ inherited: false, weight: 2 });
  });

  it('forgets a removed own entry', async () => {
    const answer = await save(wren, 'Identity', identity, [remove(green), remove(forest)]);
    expect(answer.body.own).toEqual([]);
    const lines = fixture.emulator.ctx.db
      .prepare('SELECT term_id FROM scope_terms WHERE scope_id = ?')
      .pluck()
      .all(identity);
    expect(lines).toEqual([]);
    expect(Object.keys(byName(answer.body.resolved))).toEqual(['Growing', 'Mushrooms']);
  });

  it('writes all entries of a call or none', async () => {
    for (const [bad, code] of [
      ['s-first-aid', 'term_kind_mismatch'],
      ['no-such-term', 'term_not_found'],
    ]) {
      const answer = await save(wren, 'Member', wren.id, [add(green), remove(growing), add(bad!)]);
      expect(answer.body.code).toBe(code);
    }
    const account = byName((await list(wren, 'Member', wren.id)).body.resolved);
    expect(Object.keys(account)).toEqual(['Growing', 'Mushrooms']);
  });
});

describe('skills', () => {
  it('offer both ways unless told, and change direction when added again', async () => {
    const first = await save(wren, 'Member', wren.id, [add('s-first-aid')], 'Skill');
    expect(first.body.resolved).toEqual([
      {
        termId: 's-first-aid',
        name: 'First aid',
        englishName: 'First aid',
        sharedCount: 0,
        inherited: false,
        ancestors: [],
        direction: 'Both',
      },
    ]);
    const changed = await save(
      wren,
      'Member',
      wren.id,
      [add('s-first-aid', { direction: 'Need' })],
      'Skill',
    );
    expect(changed.body.resolved[0].direction).toBe('Need');
  });

  it('refuses a weight outside 1 to 5', async () => {
    const answer = await save(wren, 'Member', wren.id, [add('i-music', { weight: 6 })]);
    expect(answer).toMatchObject({ status: 400, body: { code: 'invalid_request' } });
  });
});

describe('whose list it is', () => {
  let robinsIdentity: string;
  beforeEach(async () => {
    robinsIdentity = await defaultIdentityOf(robin);
  });

  it.each([
    ['Member', () => robin.id],
    ['Identity', () => robinsIdentity],
    ['Nearby', () => robinsIdentity],
    ['Identity', () => 'no-such-identity'],
    ['CircleMembership', () => 'membership-1'],
    ['Circle', () => 'circle-1'],
  ])('refuses a %s scope that is not the caller’s', async (scopeKind, scopeId) => {
    for (const answer of [
      await list(wren, scopeKind, scopeId()),
      await save(wren, scopeKind, scopeId(), [add('i-music')]),
    ]) {
      expect(answer).toMatchObject({ status: 403, body: { code: 'scope_not_yours' } });
    }
  });

  it('lets a member use an identity while their grant is active', async () => {
    const access = `/api/mobile/identities/${robinsIdentity}/access`;
    await call('POST', access, robin, { playerId: wren.id, kind: 'Employment' });
    await save(robin, 'Member', robin.id, [add('i-music')]);

    const saved = await save(wren, 'Nearby', robinsIdentity, [add('i-jazz')]);
    expect(saved.status).toBe(200);
    // Robin's account defaults are what his identity inherits, whoever edits it.
    expect(byName(saved.body.resolved)['Music']).toMatchObject({ inherited: true });

    await call('POST', `${access}/${wren.id}/inactive`, robin, {});
    expect((await list(wren, 'Nearby', robinsIdentity)).status).toBe(403);
  });
});

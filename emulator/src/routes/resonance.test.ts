import { beforeEach, describe, expect, it } from 'vitest';
import { useTermsEmulator, type Member } from './terms/fixture.ts';

const { fixture, member, call, term } = useTermsEmulator();

const PATH = '/api/mobile/resonance/settings';

type Kind = 'Member' | 'Identity' | 'Nearby';

let wren: Member;
let robin: Member;
let identity: string;

beforeEach(async () => {
  wren = member('Wren');
  robin = member('Robin');
  identity = (await call('GET', '/api/mobile/identities', wren)).body[0].id;
});

const scopeIdOf = (kind: Kind) => (kind === 'Member' ? wren.id : identity);

function read(kind: Kind, as = wren) {
  const query = new URLSearchParams({ scope: kind });
  if (kind !== 'Member') query.set('id', scopeIdOf(kind));
  return call('GET', `${PATH}?${query}`, as);
}

function save(kind: Kind, change: object, as = wren) {
  return call('PUT', PATH, as, { scopeKind: kind, scopeId: scopeIdOf(kind), ...change });
}

// The record with its engines by key, to match a few fields of a few engines.
async function settings(kind: Kind) {
  const { status, body } = await read(kind);
  expect(status).toBe(200);
  return { ...body, engines: Object.fromEntries(body.engines.map((e: any) => [e.key, e])) };
}

describe('effective values walk from the scope out to the defaults', () => {
  interface Case {
    name: string;
    saves: [Kind, object][];
    read: Kind;
    expected: object;
  }
  const engine = (key: string, state: string, extra: object = {}) => ({
    engines: [{ key, state, ...extra }],
  });

  const CASES: Case[] = [
    {
      name: 'defaults when nothing was chosen',
      saves: [],
      read: 'Identity',
      expected: {
        threshold: 'Medium',
        thresholdOwn: null,
        notifyLevel: 'Quietly',
        notifyOwn: null,
        openCount: 0,
        engines: {
          Interests: { state: 'inherit', on: true, notifyLevel: 'Quietly', notifyOwn: null },
          Separation: { on: true, showPath: false, facetsOn: null, facetsOwn: null },
          Contacts: { on: false, isImplemented: false },
          Astrology: { on: false, group: 'birthChart', isSetUp: false },
        },
      },
    },
    {
      name: "the scope's own value",
      saves: [
        ['Member', { threshold: 'Low' }],
        ['Identity', { threshold: 'High' }],
      ],
      read: 'Identity',
      expected: { threshold: 'High', thresholdOwn: 'High' },
    },
    {
      name: 'an identity takes the account value',
      saves: [['Member', { threshold: 'Low', notifyLevel: 'Never' }]],
      read: 'Identity',
      expected: { threshold: 'Low', thresholdOwn: null, notifyLevel: 'Never', notifyOwn: null },
    },
    {
      name: '"Inherit" goes back to the account value',
      saves: [
        ['Member', { threshold: 'Perfect' }],
        ['Identity', { threshold: 'High' }],
        ['Identity', { threshold: 'Inherit' }],
      ],
      read: 'Identity',
      expected: { threshold: 'Perfect', thresholdOwn: null },
    },
    {
      name: '"Inherit" on the account goes back to the default',
      saves: [
        ['Member', { notifyLevel: 'Immediately' }],
        ['Member', { notifyLevel: 'Inherit' }],
      ],
      read: 'Member',
      expected: { notifyLevel: 'Quietly', notifyOwn: null },
    },
    {
      name: 'nearby stands below its identity',
      saves: [
        ['Member', { threshold: 'Low' }],
        ['Identity', { threshold: 'Off', notifyLevel: 'Immediately' }],
        ['Nearby', { nearbyStrangers: true }],
      ],
      read: 'Nearby',
      expected: {
        threshold: 'Off',
        thresholdOwn: null,
        notifyLevel: 'Immediately',
        nearbyStrangers: true,
      },
    },
    {
      name: 'an engine takes the account state and notifies as its scope does',
      saves: [
        ['Member', engine('Separation', 'off')],
        ['Identity', { notifyLevel: 'Never' }],
      ],
      read: 'Identity',
      expected: {
        engines: {
          Separation: { state: 'inherit', on: false, notifyLevel: 'Never', notifyOwn: null },
        },
      },
    },
    {
      name: "an engine's own state, level and path choice",
      saves: [
        ['Member', engine('Separation', 'off', { notifyLevel: 'Never' })],
        ['Identity', engine('Separation', 'on', { notifyLevel: 'Immediately', showPath: true })],
      ],
      read: 'Identity',
      expected: {
        engines: {
          Separation: {
            state: 'on',
            on: true,
            notifyLevel: 'Immediately',
            notifyOwn: 'Immediately',
            showPath: true,
          },
        },
      },
    },
    {
      name: 'a birth-chart engine switched on',
      saves: [['Member', engine('Jyotish', 'on')]],
      read: 'Nearby',
      expected: { engines: { Jyotish: { state: 'inherit', on: true } } },
    },
    {
      name: 'an engine that does not work yet stays off',
      saves: [['Member', engine('Music', 'on')]],
      read: 'Member',
      expected: { engines: { Music: { state: 'on', on: false } } },
    },
    {
      name: 'facets in the engine order, inherited down to nearby',
      saves: [['Member', engine('Values', 'on', { facets: 'Work,Friendship' })]],
      read: 'Nearby',
      expected: { engines: { Values: { facetsOn: ['Friendship', 'Work'], facetsOwn: null } } },
    },
    {
      name: 'no facets at all is a choice of its own',
      saves: [
        ['Member', engine('Values', 'on', { facets: 'Chemistry' })],
        ['Identity', engine('Values', 'inherit', { facets: '' })],
      ],
      read: 'Identity',
      expected: { engines: { Values: { facetsOn: [], facetsOwn: [] } } },
    },
    {
      name: 'facets back to "Inherit"',
      saves: [
        ['Member', engine('Values', 'on', { facets: 'Chemistry' })],
        ['Identity', engine('Values', 'on', { facets: 'Work' })],
        ['Identity', engine('Values', 'on', { facets: 'Inherit' })],
      ],
      read: 'Identity',
      expected: { engines: { Values: { facetsOn: ['Chemistry'], facetsOwn: null } } },
    },
    {
      name: 'a change to one field keeps the others',
      saves: [
        ['Identity', engine('Separation', 'off', { notifyLevel: 'Never', showPath: true })],
        ['Identity', engine('Separation', 'on')],
        ['Identity', { threshold: 'High' }],
        ['Identity', { notifyLevel: 'Immediately' }],
      ],
      read: 'Identity',
      expected: {
        threshold: 'High',
        notifyLevel: 'Immediately',
        engines: { Separation: { on: true, notifyOwn: 'Never', showPath: true } },
      },
    },
  ];

  it.each(CASES)('$name', async ({ saves, read: kind, expected }) => {
    for (const [scope, change] of saves) {
      const saved = await save(scope, change);
      expect(saved.status, JSON.stringify(saved.body)).toBe(200);
    }
    expect(await settings(kind)).toMatchObject(expected);
  });

  it('answers a save with the record a read gives', async () => {
    const saved = await save('Identity', { threshold: 'High' });
    expect(saved.body).toEqual((await read('Identity')).body);
  });

  it('names strangers nearby only in the nearby scope', async () => {
    expect((await read('Nearby')).body.nearbyStrangers).toBe(false);
    expect((await read('Identity')).body).not.toHaveProperty('nearbyStrangers');
  });
});

describe('the engines and whether they are set up', () => {
  it('lists the engines in the service order', async () => {
    const { body } = await call('GET', '/api/mobile/resonance/engines', wren);
    expect(body.map((engine: any) => engine.key)).toEqual([
      'Interests',
      'Skills',
      'Separation',
      'Contacts',
      'Music',
      'Values',
      'Astrology',
      'HumanDesign',
      'FourPillars',
      'Jyotish',
    ]);
    expect(body[5]).toMatchObject({
      facets: ['Friendship', 'Work', 'Chemistry'],
      hasShowPath: true,
      inputs: ['email'],
      setupUrl: expect.stringMatching(/^https:\/\//),
    });
    expect((await call('GET', '/api/mobile/resonance/engines', null)).status).toBe(401);
  });

  it('sets Skills up with the first skill the scope lists, inherited ones too', async () => {
    const before = await settings('Identity');
    expect(before).toMatchObject({ skillCount: 0, interestCount: 0 });
    expect(before.engines.Skills.isSetUp).toBe(false);

    const skill = await term(wren, 'First aid', 'Skill');
    await call('PUT', '/api/mobile/resonance/terms', wren, {
      scopeKind: 'Member',
      scopeId: wren.id,
      kind: 'Skill',
      locale: 'en',
      entries: [{ termId: skill, mode: 'Add' }],
    });

    const after = await settings('Identity');
    expect(after).toMatchObject({ skillCount: 1, interestCount: 0 });
    expect(after.engines.Skills.isSetUp).toBe(true);
    expect(after.engines.Interests.isSetUp).toBe(false);
  });

  it('sets the outside engine up once the account email is confirmed', async () => {
    expect((await settings('Member')).engines.Values.isSetUp).toBe(false);
    fixture.emulator.ctx.db
      .prepare(
        `INSERT INTO credentials
           (player_id, email, password_hash, email_confirmed, wants_newsletter, claimed_utc)
         VALUES (?, 'wren@example.org', 'x', 1, 0, '2025-01-01T00:00:00Z')`,
      )
      .run(wren.id);
    expect((await settings('Nearby')).engines.Values.isSetUp).toBe(true);
  });
});

describe('refusals', () => {
  const CASES = [
    {
      name: "another member's identity",
      send: () => save('Identity', { threshold: 'High' }, robin),
      status: 403,
      code: 'scope_not_yours',
    },
    {
      name: "reading another member's nearby settings",
      send: () => read('Nearby', robin),
      status: 403,
      code: 'scope_not_yours',
    },
    {
      name: "another member's account defaults",
      send: () => call('GET', `${PATH}?scope=Member&id=${wren.id}`, robin),
      status: 403,
      code: 'scope_not_yours',
    },
    {
      name: 'an identity scope without its id',
      send: () => call('GET', `${PATH}?scope=Identity`, wren),
      status: 400,
      code: 'invalid_request',
    },
    {
      name: 'an unknown engine',
      send: () => save('Member', { engines: [{ key: 'Tarot', state: 'on' }] }),
      status: 404,
      code: 'engine_not_found',
    },
    {
      name: 'an unknown facet',
      send: () =>
        save('Member', { engines: [{ key: 'Values', state: 'on', facets: 'Work,Luck' }] }),
      status: 400,
      code: 'unknown_facet',
    },
    {
      name: 'a facet for an engine without facets',
      send: () => save('Member', { engines: [{ key: 'Skills', state: 'on', facets: 'Work' }] }),
      status: 400,
      code: 'unknown_facet',
    },
    {
      name: 'an unknown threshold',
      send: () => save('Member', { threshold: 'Huge' }),
      status: 400,
      code: 'invalid_request',
    },
    {
      name: 'an unknown engine state',
      send: () => save('Member', { engines: [{ key: 'Skills', state: 'Inherit' }] }),
      status: 400,
      code: 'invalid_request',
    },
    {
      name: 'strangers nearby outside the nearby scope',
      send: () => save('Identity', { nearbyStrangers: true }),
      status: 400,
      code: 'nearby_only',
    },
    {
      name: 'a path choice for an engine that shows no path',
      send: () => save('Member', { engines: [{ key: 'Skills', state: 'on', showPath: true }] }),
      status: 400,
      code: 'show_path_not_offered',
    },
  ];

  it.each(CASES)('$name', async ({ send, status, code }) => {
    expect(await send()).toMatchObject({ status, body: { code } });
  });

  it('keeps nothing of a change it refuses', async () => {
    const refused = await save('Member', {
      threshold: 'High',
      engines: [
        { key: 'Skills', state: 'off' },
        { key: 'Tarot', state: 'on' },
      ],
    });
    expect(refused.status).toBe(404);
    const after = await settings('Member');
    expect(after.threshold).toBe('Medium');
    expect(after.engines.Skills.state).toBe('inherit');
  });
});

describe('test controls', () => {
  const control = (path: string, body: object) =>
    call('POST', `/__test/resonance/${path}`, null, body);

  it('offers other engines until reset', async () => {
    const offered = await control('engines', {
      engines: [{ key: 'Tides', facets: ['Work'], inputs: ['phone'] }, { key: 'Skills' }],
    });
    expect(offered.status).toBe(200);
    const { body } = await read('Member');
    expect(body.engines).toMatchObject([
      { key: 'Tides', group: 'external', isSetUp: false, on: true, facets: ['Work'] },
      { key: 'Skills', isSetUp: true, inputs: [] },
    ]);
    expect((await save('Member', { engines: [{ key: 'Interests', state: 'on' }] })).status).toBe(
      404,
    );

    await call('POST', '/__test/reset', null);
    expect((await read('Member')).body.engines).toHaveLength(10);
  });

  it('refuses an engine offered twice', async () => {
    const twice = await control('engines', { engines: [{ key: 'Tides' }, { key: 'Tides' }] });
    expect(twice).toMatchObject({ status: 400, body: { code: 'duplicate_engine' } });
  });

  it("sets a member's open count in every scope", async () => {
    await control('open-count', { playerId: wren.id, count: 150 });
    expect((await read('Identity')).body.openCount).toBe(150);
    expect((await read('Member')).body.openCount).toBe(150);
    expect((await read('Member', robin)).body.openCount).toBe(0);
  });
});

import { readFileSync } from 'node:fs';
import { beforeEach, describe, expect, it } from 'vitest';
import type { Member } from '../../terms/fixture.ts';
import { sideOf, useResonanceEmulator } from './fixture.ts';

const { member, call, term, control, listTerms, settings, list, answer, reveal } =
  useResonanceEmulator();

let wren: Member;
let robin: Member;

beforeEach(() => {
  wren = member('Wren');
  robin = member('Robin');
});

describe('interests open a resonance only at or above both thresholds, with the engine on', () => {
  // Wren lists hiking and chess, Robin hiking and jazz: half of either list is shared (50).
  const CASES: [string, object, object, number | null][] = [
    ['Medium and Medium', {}, {}, 50],
    ['Low and Low', { threshold: 'Low' }, { threshold: 'Low' }, 50],
    ['High on one side', { threshold: 'High' }, {}, null],
    ['Off on one side', {}, { threshold: 'Off' }, null],
    ['Interests off on one side', {}, { engines: [{ key: 'Interests', state: 'off' }] }, null],
  ];
  it.each(CASES)('%s', async (_name, wrens, robins, strength) => {
    const [hiking, chess, jazz] = [
      await term(wren, 'Hiking'),
      await term(wren, 'Chess'),
      await term(wren, 'Jazz'),
    ];
    await settings(wren, wrens);
    await settings(robin, robins);
    await listTerms(wren, 'Interest', [
      [hiking, 2],
      [chess, 2],
    ]);
    await listTerms(robin, 'Interest', [
      [hiking, 3],
      [jazz, 2],
    ]);
    const items = (await list(wren)).items;
    if (strength === null) {
      expect(items).toEqual([]);
      return;
    }
    expect(items).toHaveLength(1);
    expect(items[0]).toMatchObject({
      strength,
      engines: [{ key: 'Interests', direction: null, facet: null }],
      state: 'Open',
      otherPlayerId: robin.id,
      other: { nickname: 'Robin' },
    });
  });
});

describe('skills', () => {
  it('match a need against an offer, named per viewer and fixed per pair in the reveal', async () => {
    const [cooking, welding] = [
      await term(wren, 'Cooking', 'Skill'),
      await term(wren, 'Welding', 'Skill'),
    ];
    await listTerms(wren, 'Skill', [
      [cooking, 'Need'],
      [welding, 'Need'],
    ]);
    await listTerms(robin, 'Skill', [
      [cooking, 'Offer'],
      [welding, 'Need'],
    ]);
    const mine = (await list(wren)).items[0];
    expect(mine.engines).toEqual([{ key: 'Skills', direction: 'mine', facet: null }]);
    expect(mine.strength).toBe(50);
    expect((await list(robin)).items[0].engines[0].direction).toBe('theirs');

    await answer(wren, mine.id);
    await answer(robin, mine.id);
    await reveal(wren, mine.id);
    const revealed = (await reveal(robin, mine.id)).body;
    const wrenSide = sideOf(wren, robin);
    const robinSide = wrenSide === 'low' ? 'high' : 'low';
    expect(revealed.reveal).toEqual([
      {
        engine: 'Skills',
        facet: null,
        direction: wrenSide,
        items: [
          {
            kind: 'term',
            args: {
              termId: cooking,
              name: 'Cooking',
              [`${wrenSide}Direction`]: 'Need',
              [`${robinSide}Direction`]: 'Offer',
            },
          },
        ],
      },
    ]);
  });
});

describe('shared connections', () => {
  // Kit and Ash are connected with both Wren and Robin: Separation 2 × 25.
  async function throughTwo(robinShows: boolean) {
    const [kit, ash] = [member('Kit'), member('Ash')];
    for (const between of [kit, ash]) {
      for (const end of [wren, robin]) {
        await control('connections/link', { playerA: between.id, playerB: end.id });
      }
    }
    // Nothing opens while Robin's threshold is off, so both choices are in place when it does.
    await settings(robin, {
      threshold: 'Off',
      engines: [{ key: 'Separation', state: 'on', showPath: robinShows }],
    });
    await settings(wren, { engines: [{ key: 'Separation', state: 'on', showPath: true }] });
    await settings(robin, { threshold: 'Medium' });
    const found = (await list(wren)).items[0];
    expect(found).toMatchObject({ strength: 50, engines: [{ key: 'Separation' }] });
    for (const [as, action] of [
      [wren, 'answer'],
      [robin, 'answer'],
      [robin, 'reveal'],
    ] as const) {
      await control('resonance/act', { as: as.id, action, resonanceId: found.id });
    }
    return (await reveal(wren, found.id)).body.reveal[0].items;
  }

  it('name the people between when both show the path', async () => {
    expect(await throughTwo(true)).toEqual([
      { kind: 'paths', args: { count: 2, names: 'Ash, Kit' } },
    ]);
  });

  it('leave the names out when one side hides the path', async () => {
    expect(await throughTwo(false)).toEqual([{ kind: 'paths', args: { count: 2 } }]);
  });
});

const english = JSON.parse(
  readFileSync(new URL('../../../../../client/locales/readings/en.json', import.meta.url), 'utf8'),
).app;
const READING_KEYS: Record<string, string> = {
  Astrology: 'astrology',
  FourPillars: 'fourPillars',
  Jyotish: 'jyotish',
  HumanDesign: 'humanDesign',
};
const CHART_ENGINES = Object.keys(READING_KEYS);

async function birthChart(as: Member, birthDate: string, birthTimeLocal: string) {
  const saved = await call('PATCH', '/api/mobile/account', as, {
    birthDate,
    birthChart: {
      birthTimeLocal,
      birthPlace: 'Berlin',
      latitude: 52.52,
      longitude: 13.405,
      timeZoneId: 'Europe/Berlin',
    },
  });
  expect(saved.status).toBe(204);
  await settings(as, {
    threshold: 'Low',
    engines: CHART_ENGINES.map((key) => ({ key, state: 'on' })),
  });
}

async function revealedChartPair(one: Member, other: Member) {
  const found = (await list(one)).items.find((r: any) => r.otherPlayerId === other.id);
  for (const [as, action] of [
    [one, 'answer'],
    [other, 'answer'],
    [one, 'reveal'],
    [other, 'reveal'],
  ] as const) {
    await control('resonance/act', { as: as.id, action, resonanceId: found.id });
  }
  return (await call('GET', `/api/mobile/resonance/${found.id}`, one)).body;
}

describe('birth charts', () => {
  it('give the same strength and reveal for the same birth data', async () => {
    const [kit, ash] = [member('Kit'), member('Ash')];
    await birthChart(wren, '1990-04-01', '08:30');
    await birthChart(robin, '1987-11-23', '21:05');
    await birthChart(kit, '1990-04-01', '08:30');
    await birthChart(ash, '1987-11-23', '21:05');
    const first = await revealedChartPair(wren, robin);
    const second = await revealedChartPair(kit, ash);
    expect(first.engines.map((e: any) => e.key).sort()).toEqual(
      second.engines.map((e: any) => e.key).sort(),
    );
    expect(first.strength).toBe(second.strength);
    // Wren and Kit each read their own chart first, and theirs are the same.
    expect(first.reveal).toEqual(second.reveal);
  });

  it('reveal only kinds and placeholders the reading texts have', async () => {
    await birthChart(wren, '1990-04-01', '08:30');
    await birthChart(robin, '1991-09-12', '06:45');
    const { reveal: entries } = await revealedChartPair(wren, robin);
    const missing: string[] = [];
    for (const entry of entries.filter((e: any) => CHART_ENGINES.includes(e.engine))) {
      for (const item of entry.items) {
        const texts = english.reading[READING_KEYS[entry.engine]!][item.kind];
        if (!texts) missing.push(`${entry.engine}.${item.kind}`);
        for (const text of Object.values(texts ?? {}) as string[]) {
          for (const [, name] of text.matchAll(/\{\{(\w+)\}\}/g)) {
            if (!Object.hasOwn(item.args, name!)) missing.push(`${item.kind}: ${name}`);
          }
        }
        for (const value of Object.values(item.args) as string[]) {
          const [category, name] = value.split(':');
          if (name !== undefined && english.chart[category!]?.[name] === undefined)
            missing.push(value);
        }
      }
    }
    expect(entries.length).toBeGreaterThan(0);
    expect(missing).toEqual([]);
  });
});

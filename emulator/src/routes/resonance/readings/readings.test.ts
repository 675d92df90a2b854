import { beforeEach, describe, expect, it } from 'vitest';
import { useTermsEmulator, type Member } from '../../terms/fixture.ts';

const { fixture, member, call } = useTermsEmulator();

const ENGINES = ['Astrology', 'FourPillars', 'Jyotish', 'HumanDesign'];
const TOKYO = {
  birthPlace: 'Tokyo',
  latitude: 35.6762,
  longitude: 139.6503,
  timeZoneId: 'Asia/Tokyo',
};

let wren: Member;

beforeEach(() => {
  wren = member('Wren');
});

const patch = (body: object, as = wren) => call('PATCH', '/api/mobile/account', as, body);
const read = (engine: string, date?: string, as = wren) =>
  call('GET', `/api/mobile/resonance/engines/${engine}/reading${date ? `?date=${date}` : ''}`, as);

async function born(chart: object, birthDate = '1990-04-30', as = wren) {
  expect((await patch({ birthDate, birthChart: chart }, as)).status).toBe(204);
}

// Field names as the engine sends them, with a lower-case first letter.
function camel(value: any): any {
  if (Array.isArray(value)) return value.map(camel);
  if (value === null || typeof value !== 'object') return value;
  return Object.fromEntries(
    Object.entries(value).map(([key, inner]) => [
      key[0]!.toLowerCase() + key.slice(1),
      key === 'Args' || key === 'Summary' ? inner : camel(inner),
    ]),
  );
}

async function ready(engine: string, date = '2026-03-01', as = wren) {
  const { status, body } = await read(engine, date, as);
  expect(status).toBe(200);
  return camel(body);
}

describe('the state of a reading follows the birth data', () => {
  const CASES: [string, object | null, string | null, number, string][] = [
    ['no date stored', { birthTimeLocal: '06:15', ...TOKYO }, null, 404, 'reading_not_found'],
    ['no time', { birthTimeLocal: '', ...TOKYO }, '1990-04-30', 200, 'unavailable'],
    ['no place', { birthTimeLocal: '06:15', birthPlace: '' }, '1990-04-30', 200, 'unavailable'],
    ['nothing but the date', null, '1990-04-30', 200, 'unavailable'],
    [
      'a typed place not located yet',
      { birthTimeLocal: '06:15', birthPlace: 'Tokyo' },
      '1990-04-30',
      200,
      'resolving',
    ],
    ['a picked place', { birthTimeLocal: '06:15', ...TOKYO }, '1990-04-30', 200, 'ready'],
  ];
  it.each(CASES)('%s', async (_name, chart, birthDate, status, expected) => {
    if (birthDate) await patch({ birthDate });
    if (chart) await patch({ birthChart: chart });
    for (const engine of ENGINES) {
      const answer = await read(engine, '2026-03-01');
      expect(answer.status).toBe(status);
      if (status === 404) expect(answer.body.code).toBe(expected);
      else {
        const reading = camel(answer.body);
        expect(reading).toMatchObject({ engine, state: expected, date: '2026-03-01' });
        expect(reading.layers.length > 0).toBe(expected === 'ready');
      }
    }
  });

  it('turns from resolving to ready once the place is located, in its zone', async () => {
    await born({ birthTimeLocal: '06:15', birthPlace: 'München' });
    expect((await ready('Astrology')).state).toBe('resolving');
    fixture.emulator.ctx.clock.setOffset(30_000);
    expect(await ready('Astrology')).toMatchObject({ state: 'ready', zone: 'Europe/Berlin' });
  });

  it.each([
    ['an unknown engine', 'Skills', undefined, 404, 'reading_not_found'],
    ['an engine in the wrong case', 'astrology', undefined, 404, 'reading_not_found'],
    ['a day that does not exist', 'Astrology', '2026-02-30', 400, 'invalid_date'],
    ['a day in another form', 'Astrology', '01.03.2026', 400, 'invalid_date'],
  ])('refuses %s', async (_name, engine, date, status, code) => {
    await born({ birthTimeLocal: '06:15', ...TOKYO });
    expect((await read(engine, date)).body).toMatchObject({ code });
    expect((await read(engine, date)).status).toBe(status);
  });

  it('needs a token', async () => {
    expect((await read('Astrology', undefined, { id: '', token: '' })).status).toBe(401);
  });
});

describe('readings are drawn from the birth data and the day alone', () => {
  it('gives the same answer for the same input, to anyone', async () => {
    const robin = member('Robin');
    await born({ birthTimeLocal: '06:15', ...TOKYO });
    await born({ birthTimeLocal: '06:15', ...TOKYO }, '1990-04-30', robin);
    for (const engine of ENGINES) {
      const first = await ready(engine);
      expect(await ready(engine)).toEqual(first);
      expect(await ready(engine, '2026-03-01', robin)).toEqual(first);
    }
  });

  it('keeps the natal part across days and changes the day part', async () => {
    await born({ birthTimeLocal: '06:15', ...TOKYO });
    for (const engine of ENGINES) {
      const [one, two] = [await ready(engine, '2026-03-01'), await ready(engine, '2026-03-02')];
      const today = (reading: any) => reading.layers.find((l: any) => l.kind === 'today');
      const general = (reading: any) => reading.layers.find((l: any) => l.kind === 'general');
      expect(two.summary).toEqual(one.summary);
      expect(general(two)).toEqual(general(one));
      expect(today(two)).not.toEqual(today(one));
    }
  });

  it('reads another chart for another birth time', async () => {
    const robin = member('Robin');
    await born({ birthTimeLocal: '06:15', ...TOKYO });
    await born({ birthTimeLocal: '18:40', ...TOKYO }, '1990-04-30', robin);
    const summaries = async (as: Member) =>
      Promise.all(ENGINES.map(async (engine) => (await ready(engine, '2026-03-01', as)).summary));
    expect(await summaries(robin)).not.toEqual(await summaries(wren));
  });

  it('reads today where the member was born when no day is asked', async () => {
    // 20:00 UTC on the first of January is already the second in Tokyo.
    fixture.emulator.ctx.clock.setOffset(Date.parse('2026-01-01T20:00:00Z') - Date.now());
    await born({ birthTimeLocal: '06:15', ...TOKYO });
    expect(await ready('Jyotish', '')).toMatchObject({ date: '2026-01-02', zone: 'Asia/Tokyo' });
  });
});

describe('what the readings hold', () => {
  beforeEach(() => born({ birthTimeLocal: '06:15', ...TOKYO }));
  const readings = () => Promise.all(ENGINES.map((engine) => ready(engine)));
  const itemsOf = (reading: any) => reading.layers.flatMap((layer: any) => layer.items);

  it('names every layer kind and focus somewhere, and dates items of the "dates" layer', async () => {
    const all = await readings();
    const kinds = new Set(all.flatMap((r) => r.layers.map((layer: any) => layer.kind)));
    expect([...kinds].sort()).toEqual(['dates', 'general', 'month', 'today', 'week']);
    const focuses = new Set(all.flatMap((r) => itemsOf(r).map((i: any) => i.focus)));
    for (const focus of ['family', 'friendship', 'work', 'chemistry', 'travel', null]) {
      expect(focuses).toContain(focus);
    }
    for (const reading of all) {
      const dates = reading.layers.find((layer: any) => layer.kind === 'dates');
      for (const item of dates.items) expect(item.date > reading.date).toBe(true);
    }
  });

  it('sends items in their full form, with symbolic values as category:value', async () => {
    for (const reading of await readings()) {
      expect(Object.keys(reading.summary).length).toBe(3);
      for (const value of Object.values(reading.summary)) {
        expect(value).toMatch(/^[a-z][A-Za-z]*:[A-Za-z0-9-]+$/);
      }
      for (const item of itemsOf(reading)) {
        expect(Object.keys(item).sort()).toEqual([
          'args',
          'date',
          'focus',
          'individual',
          'kind',
          'weight',
        ]);
        expect(Number.isFinite(item.weight)).toBe(true);
        for (const value of Object.values(item.args)) {
          expect(value).toMatch(/^([a-z][A-Za-z]*:[A-Za-z0-9-]+|\d{4}-\d{2}-\d{2})$/);
        }
      }
    }
  });

  it('answers in upper-case first letters for one engine only, keeping table keys as they are', async () => {
    const raw = async (engine: string) => (await read(engine, '2026-03-01')).body;
    const pillars = await raw('FourPillars');
    expect(Object.keys(pillars).sort()).toEqual([
      'Date',
      'Engine',
      'Layers',
      'State',
      'Summary',
      'Zone',
    ]);
    expect(Object.keys(pillars.Layers[0].Items[0])).toContain('Args');
    expect(Object.keys(pillars.Summary)).toContain('dayMaster');
    expect(Object.keys(pillars.Layers[0].Items[0].Args)).toContain('stem');
    expect(Object.keys(await raw('Astrology'))).toContain('layers');
  });
});

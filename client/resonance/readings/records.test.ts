import { chartHelpTopic, normalizeReading, readingKeyOf } from './records';

describe('normalizeReading', () => {
  it('fills every default of an empty answer', () => {
    for (const answer of [undefined, null, [], 'x', {}]) {
      expect(normalizeReading(answer)).toEqual({
        engine: '',
        state: 'ready',
        date: '',
        zone: null,
        summary: {},
        layers: [],
      });
    }
  });

  it('reads fields with an upper-case first letter, the camel-case one winning', () => {
    const reading = normalizeReading({
      Engine: 'Jyotish',
      State: 'resolving',
      Date: '2026-03-01',
      zone: 'Asia/Kolkata',
      Zone: 'Europe/Paris',
      Summary: { Moon: 'rashi:mesha' },
      Layers: [{ Kind: 'today', Items: [{ Kind: 'tara', Focus: 'work', Individual: false }] }],
    });
    expect(reading).toMatchObject({
      engine: 'Jyotish',
      state: 'resolving',
      date: '2026-03-01',
      zone: 'Asia/Kolkata',
      summary: { Moon: 'rashi:mesha' },
    });
    expect(reading.layers).toEqual([
      {
        kind: 'today',
        items: [
          { kind: 'tara', focus: 'work', individual: false, date: null, weight: 1, args: {} },
        ],
      },
    ]);
  });

  it.each<[string, unknown, Record<string, unknown>]>([
    ['no fields', {}, { kind: 'unknown', focus: null, individual: true, date: null, weight: 1 }],
    ['an empty focus', { focus: '' }, { focus: null }],
    ['a weight', { weight: 2.5 }, { weight: 2.5 }],
    ['a weight of zero', { weight: 0 }, { weight: 0 }],
    ['an infinite weight', { weight: Infinity }, { weight: 1 }],
    ['a NaN weight', { weight: NaN }, { weight: 1 }],
    ['a weight as text', { weight: '3' }, { weight: 1 }],
    [
      'args of every type',
      { args: { n: 3, b: false, none: null, s: 'sign:leo', o: { a: 1 } } },
      { args: { n: '3', b: 'false', none: '', s: 'sign:leo', o: '{"a":1}' } },
    ],
    ['args that are not an object', { args: ['a'] }, { args: {} }],
  ])('an item with %s', (_name, raw, expected) => {
    const [item] = normalizeReading({ layers: [{ items: [raw] }] }).layers[0]!.items;
    expect(item).toMatchObject(expected);
  });

  it('turns summary values into text and keeps the order of its keys', () => {
    const { summary } = normalizeReading({ summary: { sun: 'sign:leo', moon: 4, rising: null } });
    expect(Object.entries(summary)).toEqual([
      ['sun', 'sign:leo'],
      ['moon', '4'],
      ['rising', ''],
    ]);
  });

  it('keeps a "__proto__" argument as an ordinary entry', () => {
    const raw = JSON.parse('{"layers":[{"items":[{"args":{"__proto__":"x"}}]}]}') as unknown;
    const { args } = normalizeReading(raw).layers[0]!.items[0]!;
    expect(Object.getPrototypeOf(args)).toBe(Object.prototype);
    expect(Object.entries(args)).toEqual([['__proto__', 'x']]);
  });

  it('takes an unknown state as ready and a layer without kind as general', () => {
    const reading = normalizeReading({ state: 'later', layers: [{}] });
    expect(reading.state).toBe('ready');
    expect(reading.layers).toEqual([{ kind: 'general', items: [] }]);
  });
});

describe('reading keys and help topics', () => {
  it.each([
    ['Astrology', 'astrology', 'astrology'],
    ['FourPillars', 'fourPillars', 'fourPillars'],
    ['Jyotish', 'jyotish', 'jyotish'],
    ['HumanDesign', 'humanDesign', 'humanDesign'],
    ['Skills', 'skills', null],
    ['constructor', 'constructor', null],
    ['', '', null],
  ])('%s', (engine, readingKey, topic) => {
    expect(readingKeyOf(engine)).toBe(readingKey);
    expect(chartHelpTopic(engine)).toBe(topic);
  });
});

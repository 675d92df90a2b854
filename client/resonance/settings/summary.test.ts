import { ENGLISH } from '../../foundation/i18n/tables';
import { makeTranslate } from '../../foundation/i18n/translate';
import type { EngineSettings } from './records';
import { engineCountText, engineStatus, openBadgeText, summaryRows } from './summary';
import { engine } from './testing';

const t = makeTranslate(ENGLISH);
const counts = { skillCount: 3, interestCount: 7 };
const FROM_IDENTITY = 'app.resonance.inheritIdentity';

describe('engineStatus', () => {
  const facetEngine = { key: 'Work', inputs: ['email'], facets: ['Friendship', 'Work'] };
  it.each<[string, Partial<EngineSettings> & { key: string }, string | null, string, string]>([
    [
      'not implemented',
      { key: 'Music', isImplemented: false, on: true },
      null,
      'Not available yet',
      'secondary',
    ],
    ['no inputs', { key: 'Separation', inputs: [], on: true }, null, '', 'plain'],
    [
      'not set up',
      { key: 'Interests', isSetUp: false, on: true },
      null,
      'add interests',
      'highlighted',
    ],
    ['skills on', { key: 'Skills', on: true }, null, '3 · edit', 'highlighted'],
    [
      'interests on',
      { key: 'Interests', on: true, state: 'inherit' },
      FROM_IDENTITY,
      '7 · edit',
      'highlighted',
    ],
    ['skills off', { key: 'Skills', on: false, state: 'off' }, null, 'Off', 'plain'],
    // The account's defaults have nothing to inherit from: the effective value shows.
    [
      'inherit in Member, on',
      { key: 'Work', state: 'inherit', on: true },
      null,
      'On',
      'highlighted',
    ],
    ['inherit in Member, off', { key: 'Work', state: 'inherit', on: false }, null, 'Off', 'plain'],
    [
      'inherit in an identity',
      { key: 'Work', state: 'inherit', on: false },
      'app.resonance.inherit',
      'Same as account',
      'plain',
    ],
    [
      'own state in an identity',
      { key: 'Work', state: 'on', on: true },
      'app.resonance.inherit',
      'On',
      'highlighted',
    ],
    [
      'first facet by default',
      { ...facetEngine, state: 'on', on: true },
      null,
      'On · Friendship',
      'highlighted',
    ],
    [
      'facets on',
      { ...facetEngine, state: 'inherit', on: true, facetsOn: ['Friendship', 'Work'] },
      FROM_IDENTITY,
      'Same as this identity · Friendship, Work',
      'highlighted',
    ],
    [
      'no facet on',
      { ...facetEngine, state: 'on', on: true, facetsOn: [] },
      null,
      'On · Nothing',
      'highlighted',
    ],
    [
      'facets of an engine that is off',
      { ...facetEngine, state: 'off', on: false, facetsOn: ['Work'] },
      null,
      'Off',
      'plain',
    ],
  ])('%s', (_, fields, inherit, text, tone) => {
    expect(engineStatus(engine(fields), counts, inherit, t)).toEqual({ text, tone });
  });
});

describe('summaryRows', () => {
  const chart = (key: string) => engine({ key, group: 'birthChart' });
  const rowsOf = (keys: string[]) =>
    summaryRows(
      keys.map((key) => (key.startsWith('*') ? chart(key.slice(1)) : engine({ key }))),
    ).map((row) =>
      row.kind === 'engine' ? row.engine.key : `chart:${row.engines.map((e) => e.key)}`,
    );

  it.each([
    [
      'before Contacts',
      ['Skills', 'Contacts', 'Interests', '*Astrology'],
      ['Skills', 'chart:Astrology', 'Contacts', 'Interests'],
    ],
    [
      'after Interests',
      ['Interests', '*Astrology', 'Skills', 'Contacts', '*Jyotish'],
      ['Interests', 'chart:Astrology,Jyotish', 'Skills', 'Contacts'],
    ],
    [
      'last',
      ['*HumanDesign', 'Skills', 'Separation'],
      ['Skills', 'Separation', 'chart:HumanDesign'],
    ],
    ['absent', ['Skills', 'Interests', 'Contacts'], ['Skills', 'Interests', 'Contacts']],
    ['alone', ['*Astrology'], ['chart:Astrology']],
  ])('places the birth-chart row %s', (_, keys, rows) => {
    expect(rowsOf(keys)).toEqual(rows);
  });

  it('counts its engines and caps the open badge', () => {
    expect([1, 4].map((n) => engineCountText(n, t))).toEqual(['1 engine', '4 engines']);
    expect([1, 99, 150].map(openBadgeText)).toEqual(['1', '99', '99']);
  });
});

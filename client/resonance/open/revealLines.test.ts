import { makeTranslate } from '../../foundation/i18n/translate';
import en from '../../locales/en.json';
import { normalizeResonance, type RevealItem } from './records';
import { argText, mySide, revealLine } from './revealLines';

const t = makeTranslate(en);
const item = (kind: string, args: Record<string, unknown> = {}): RevealItem => ({ kind, args });
const line = (
  each: RevealItem,
  termName: string | null = null,
  side: 'low' | 'high' | null = null,
) => revealLine(each, { termName, side, t });

describe('reveal lines', () => {
  it.each([
    ['a fetched term name first', item('term', { termId: 't', name: 'hike' }), 'Hiking', 'Hiking'],
    ['else the name sent along', item('term', { termId: 't', name: 'hike' }), null, 'hike'],
    ['else a shared term', item('term', { termId: 't' }), null, 'a shared term'],
    ['a path by its names', item('path', { names: ['Ash', 'Birch'] }), null, 'Through Ash, Birch'],
    ['a path by its one name', item('path', { name: 'Ash' }), null, 'Through Ash'],
    ['a path without names', item('path'), null, 'Through someone'],
    ['one path without names', item('paths', { count: 1 }), null, 'Through someone'],
    ['several paths', item('paths', { count: 3, names: 'Ash' }), null, '3 paths · Through Ash'],
    ['another kind by its text', item('odd', { text: ['a', 'b'], name: 'n' }), null, 'a, b'],
    ['another kind by its title', item('odd', { title: 'T', size: 2 }), null, 'T'],
    [
      'another kind by its arguments',
      item('odd', { place: { name: 'Gym' }, at: { x: 1, y: [2, 3] }, n: 4 }),
      null,
      'place: Gym · at: x: 1, y: 2, 3 · n: 4',
    ],
    ['another kind with nothing else', item('odd'), null, 'odd'],
  ])('%s', (_, each, termName, expected) => {
    expect(line(each, termName)).toBe(expected);
    expect(line(each, termName)).not.toContain('[object Object]');
  });

  it.each([
    ['mine', 'low', 'Welding · Need'],
    ['mine', 'high', 'Welding · Offer'],
    ['theirs', 'low', 'Welding · Offer'],
    ['theirs', 'high', 'Welding · Need'],
    [null, 'low', 'Welding'],
    ['mine', null, 'Welding'],
  ])('a term seen from my side: %s skill, %s entry', (direction, entryDirection, expected) => {
    const resonance = normalizeResonance({
      engines: [{ key: 'Interests' }, { key: 'Skills', direction }],
      reveal: [{ engine: 'Skills', direction: entryDirection, items: [] }],
    });
    const welding = item('term', { name: 'Welding', lowDirection: 'Need', highDirection: 'Offer' });
    expect(line(welding, null, mySide(resonance))).toBe(expected);
  });

  it('shows no side for a direction it does not know', () => {
    expect(line(item('term', { name: 'Welding', lowDirection: 'Sometimes' }), null, 'low')).toBe(
      'Welding',
    );
  });

  it('writes values out as text', () => {
    expect([argText(null), argText(3), argText(false), argText([]), argText({})]).toEqual([
      '',
      '3',
      'false',
      '',
      '',
    ]);
  });
});

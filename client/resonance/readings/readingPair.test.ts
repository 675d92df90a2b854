import { readingPair } from './readingPair';
import { normalizeReadingItem } from './records';
import { summaryLines } from './summaryLines';
import { englishTexts } from './testing';

const item = (kind: string, args: Record<string, string> = {}) =>
  normalizeReadingItem({ kind, args });

describe('readingPair', () => {
  it.each([
    [
      'both texts: jargon over plain, with resolved arguments',
      'Astrology',
      item('natalSun', { sign: 'sign:leo', house: 'house:10' }),
      { jargon: 'Sun in Leo, 10th house.', plain: 'Your Sun is in Leo.' },
    ],
    [
      'only the jargon, shown as the plain text',
      'Astrology',
      item('ingress', { planet: 'planet:sun', sign: 'sign:leo' }),
      { jargon: null, plain: 'Sun enters Leo.' },
    ],
    [
      'only the plain text',
      'Astrology',
      item('moonPhase', { phase: 'waxing' }),
      { jargon: null, plain: 'The moon is waxing.' },
    ],
    [
      'no text: the kind made readable and the non-empty values',
      'Astrology',
      item('moonVoid', { first: 'a', second: '', third: 'b' }),
      { jargon: null, plain: 'Moon void · a · b' },
    ],
    [
      'no text, with values resolved',
      'Astrology',
      item('retrogradeBegins', { planet: 'planet:northNode', on: '2024-04-01' }),
      { jargon: null, plain: 'Retrograde begins · North Node · Apr 1, 2024' },
    ],
    [
      "the engine's own table",
      'FourPillars',
      item('dayPillar', { stem: 'jia' }),
      { jargon: null, plain: 'Day of jia.' },
    ],
    [
      "another engine's kind is not borrowed",
      'Jyotish',
      item('natalSun'),
      { jargon: null, plain: 'Natal sun' },
    ],
    [
      'a kind naming a property every object has',
      'Astrology',
      item('constructor'),
      { jargon: null, plain: 'Constructor' },
    ],
  ])('%s', (_name, engine, readingItem, pair) => {
    expect(readingPair(engine, readingItem, englishTexts)).toEqual(pair);
  });
});

describe('summaryLines', () => {
  it("puts each resolved value into its key's line, in the reading's order", () => {
    const summary = { moonSign: 'sign:leo', sun: 'sign:leo', rising: 'sign:virgo' };
    expect(summaryLines('Astrology', summary, englishTexts)).toEqual([
      'Moon sign · Leo',
      'Sun in Leo',
      'Rising · Virgo',
    ]);
  });

  it('has no line for an empty summary', () => {
    expect(summaryLines('Astrology', {}, englishTexts)).toEqual([]);
  });
});

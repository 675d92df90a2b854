// Also run under TZ=America/New_York (see scripts/dev/piece-client.sh): a day read as UTC
// midnight would show as the day before there.
import { formatReadingDate } from './formatReadingDate';
import { readableKey, resolveArg, resolveArgs } from './resolveArg';
import { englishTexts } from './testing';

const thisYear = new Date().getFullYear();

describe('resolveArg', () => {
  it.each([
    ['a value with its chart name', 'planet:northNode', 'North Node'],
    ['a value without one, made readable', 'planet:blackMoon', 'Black moon'],
    ['a name the table object has but not as its own text', 'sign:constructor', 'Constructor'],
    ['a category the table lacks', 'toString:valueOf', 'Value of'],
    ['a category named in camel case', 'signTrait:aries', 'direct, quick and first to act'],
    ['a value with digits', 'house:10', '10th'],
    ['a value with dashes', 'aspect:semi-square', 'Semi square'],
    ['an upper-case category, which is not one', 'Planet:sun', 'Planet:sun'],
    ['a colon with a blank after it', 'note: later', 'note: later'],
    ['a date this year, without the year', `${thisYear}-03-05`, 'Mar 5'],
    ['a date of another year', '2024-03-05', 'Mar 5, 2024'],
    ['the first day of a year', '2025-01-01', 'Jan 1, 2025'],
    ['a day the month lacks', '2024-02-30', '2024-02-30'],
    ['a month that does not exist', '2024-13-01', '2024-13-01'],
    ['a date not written in full', '2024-3-5', '2024-3-5'],
    ['plain text', 'retrogradeBegins', 'retrogradeBegins'],
    ['nothing', '', ''],
  ])('%s', (_name, value, shown) => {
    expect(resolveArg(value, englishTexts)).toBe(shown);
  });

  it('resolves every argument under its own name', () => {
    expect(resolveArgs({ sign: 'sign:leo', on: '2024-12-31', n: '3' }, englishTexts)).toEqual({
      sign: 'Leo',
      on: 'Dec 31, 2024',
      n: '3',
    });
  });
});

describe('readableKey', () => {
  it.each([
    ['retrogradeBegins', 'Retrograde begins'],
    ['blackMoon', 'Black moon'],
    ['northNode', 'North node'],
    ['moonVoid', 'Moon void'],
    ['house10Ruler', 'House10 ruler'],
    ['solar--return__day', 'Solar return day'],
    ['-trimmed_', 'Trimmed'],
    ['ALREADY', 'Already'],
    ['', ''],
  ])('%s', (key, readable) => {
    expect(readableKey(key)).toBe(readable);
  });
});

describe('formatReadingDate', () => {
  it('leaves the year out only for the current year, counted in local time', () => {
    const newYearsEve = new Date(2025, 11, 31, 23, 30);
    expect(formatReadingDate('2025-06-01', 'en', newYearsEve)).toBe('Jun 1');
    expect(formatReadingDate('2026-06-01', 'en', newYearsEve)).toBe('Jun 1, 2026');
  });

  it('writes the day in the interface language', () => {
    expect(formatReadingDate('2024-03-05', 'de')).toBe('5. März 2024');
  });
});

import { ENGLISH } from '../../foundation/i18n/tables';
import { makeTranslate } from '../../foundation/i18n/translate';
import { approximateMetres, contextLine, remainingTime, strengthWord } from './labels';

const englishT = makeTranslate(ENGLISH);

describe('resonance labels', () => {
  it.each([
    [100, 'Perfect'],
    [95, 'Perfect'],
    [94, 'Strong'],
    [75, 'Strong'],
    [74, 'Solid'],
    [50, 'Solid'],
    [49, 'Faint'],
    [0, 'Faint'],
  ])('strength %d reads %s', (strength, word) => {
    expect(strengthWord(strength, englishT)).toBe(word);
  });

  it.each<[string, string | null, string]>([
    ['Circle', 'Climbers', 'Climbers'],
    ['Circle', null, ''],
    ['SomethingNew', 'Choir', 'Choir'],
    ['NearbyInCircle', 'Climbers', 'Climbers · nearby'],
    ['NearbyInCircle', null, 'nearby'],
    ['Nearby', 'ignored', 'nearby'],
    ['GameSession', 'Chess night', 'Chess night'],
    ['GameSession', null, 'in a game'],
    ['Contacts', null, 'in your contacts'],
    ['Connection', null, 'between the two of you'],
  ])('context %s named %s reads "%s"', (kind, name, line) => {
    expect(contextLine(kind, name, englishT)).toBe(line);
  });

  it.each<[number | null | undefined, number | null]>([
    [-59, 1],
    [-80, 10],
    [-110, 50],
    [-40, 1],
    [-70, 5],
    [Number.NaN, null],
    [Number.POSITIVE_INFINITY, null],
    [null, null],
    [undefined, null],
  ])('a signal of %s dBm is about %s m away', (rssi, metres) => {
    expect(approximateMetres(rssi)).toBe(metres);
  });

  it.each([
    [15 * 60_000, '15:00'],
    [61_500, '1:02'],
    [9_000, '0:09'],
    [0, '0:00'],
    [-5_000, '0:00'],
  ])('%d ms left reads %s', (left, text) => {
    expect(remainingTime(1_000_000 + left, 1_000_000)).toBe(text);
  });
});

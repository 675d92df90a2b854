import { utcInstant, utcInstantOrNull } from './utcInstant';

describe('utcInstant', () => {
  it.each([
    ['2025-03-01T10:00:00', '2025-03-01T10:00:00Z'],
    ['2025-03-01T10:00:00.123', '2025-03-01T10:00:00.123Z'],
    ['2025-03-01T10:00:00Z', '2025-03-01T10:00:00Z'],
    ['2025-03-01T10:00:00z', '2025-03-01T10:00:00z'],
    ['2025-03-01T10:00:00+02:00', '2025-03-01T10:00:00+02:00'],
    ['2025-03-01T10:00:00-05:30', '2025-03-01T10:00:00-05:30'],
    ['2025-03-01T10:00:00+0200', '2025-03-01T10:00:00+0200Z'],
    ['2025-03-01', '2025-03-01Z'],
  ])('%s → %s', (text, expected) => {
    expect(utcInstant(text)).toBe(expected);
  });

  it('reads as the same instant as the zoned form', () => {
    expect(Date.parse(utcInstant('2025-03-01T10:00:00'))).toBe(Date.UTC(2025, 2, 1, 10));
  });
});

describe('utcInstantOrNull', () => {
  it.each([
    [null, null],
    [undefined, null],
    ['', null],
    ['2025-03-01T10:00:00', '2025-03-01T10:00:00Z'],
  ])('%s → %s', (value, expected) => {
    expect(utcInstantOrNull(value)).toBe(expected);
  });
});

import { boundValue, fromInputValue, toInputValue, type DateTimeMode } from './dateTimeValue';

describe('field texts and native input values', () => {
  it.each<[DateTimeMode, string, string]>([
    ['date', '2024-03-05', '2024-03-05'],
    ['time', '14:07', '14:07'],
    ['datetime', '2024-03-05 14:07', '2024-03-05T14:07'],
    ['date', '', ''],
    ['datetime', '2024-03-05T14:07', ''],
    ['time', '2:07', ''],
    ['date', '2024-03-05 14:07', ''],
  ])('%s: %j shows as %j', (mode, value, input) => {
    expect(toInputValue(mode, value)).toBe(input);
  });

  it.each<[DateTimeMode, string, string]>([
    ['date', '2024-03-05', '2024-03-05'],
    ['time', '14:07', '14:07'],
    ['time', '14:07:30', '14:07'],
    ['datetime', '2024-03-05T14:07', '2024-03-05 14:07'],
    ['datetime', '2024-03-05T14:07:59.250', '2024-03-05 14:07'],
    ['datetime', '', ''],
    ['date', 'not a date', ''],
  ])('%s: input %j reads %j', (mode, input, value) => {
    expect(fromInputValue(mode, input)).toBe(value);
  });

  it('bounds are whole days, at midnight for date-times and absent for times', () => {
    const day = new Date(2025, 0, 9, 17, 45);
    expect(boundValue('date', day)).toBe('2025-01-09');
    expect(boundValue('datetime', day)).toBe('2025-01-09T00:00');
    expect(boundValue('time', day)).toBeUndefined();
    expect(boundValue('date', undefined)).toBeUndefined();
    expect(boundValue('date', new Date(Number.NaN))).toBeUndefined();
  });
});

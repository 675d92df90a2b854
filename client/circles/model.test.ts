import {
  compareEvents,
  formatLocalDate,
  parseLocalDate,
  shelfOf,
  visibilitiesFor,
  type Shelf,
} from './model';
import { normalize, normalizeCombinedRows } from './records';

const NOW = Date.UTC(2025, 5, 15, 12);
const hoursFromNow = (hours: number) => new Date(NOW + hours * 3_600_000).toISOString();

describe('shelfOf', () => {
  it.each<[string, Record<string, unknown>, Shelf]>([
    [
      'a running event with a start',
      { type: 'Event', isActive: true, startsAt: hoursFromNow(-1) },
      'now',
    ],
    [
      'a running event with only an end',
      { type: 'Event', isActive: true, endsAt: hoursFromNow(1) },
      'now',
    ],
    ['a running event without a window', { type: 'Event', isActive: true }, 'events'],
    ['an event not running', { type: 'Event', startsAt: hoursFromNow(5) }, 'events'],
    ['a location', { type: 'Location', isActive: true, startsAt: hoursFromNow(-1) }, 'places'],
    ['a company', { type: 'Company' }, 'communities'],
    ['a faith community', { type: 'ReligiousGroup' }, 'communities'],
    ['a network', { type: 'Network' }, 'communities'],
    ['another kind', { type: 'Other' }, 'communities'],
    ['a type this client does not know', { type: 'Guild' }, 'communities'],
    ['a family', { type: 'Family' }, 'personal'],
    ['friends', { type: 'FriendGroup' }, 'personal'],
    ['a clique', { type: 'Clique' }, 'personal'],
  ])('puts %s on its shelf', (_, fields, shelf) => {
    expect(shelfOf(normalize({ id: 'c', ...fields }))).toBe(shelf);
  });

  it.each<[string, Shelf]>([
    ['Network', 'communities'],
    ['Family', 'personal'],
    ['FriendGroup', 'personal'],
  ])('puts a combined %s row on %s', (type, shelf) => {
    const [row] = normalizeCombinedRows([{ key: 'k', type, circles: [] }]);
    expect(shelfOf(row!)).toBe(shelf);
  });
});

describe('compareEvents', () => {
  it('orders running by end, upcoming by start, undated, then past by the latest end', () => {
    const events = [
      ['ended long ago', { endsAt: hoursFromNow(-48) }],
      ['undated', {}],
      ['upcoming later', { startsAt: hoursFromNow(30) }],
      ['ended just now', { startsAt: hoursFromNow(-5), endsAt: hoursFromNow(-1) }],
      [
        'running, ends late',
        { isActive: true, startsAt: hoursFromNow(-2), endsAt: hoursFromNow(6) },
      ],
      ['running without an end', { isActive: true, startsAt: hoursFromNow(-3) }],
      [
        'running, ends soon',
        { isActive: true, startsAt: hoursFromNow(-1), endsAt: hoursFromNow(1) },
      ],
      ['upcoming soon', { startsAt: hoursFromNow(2), endsAt: hoursFromNow(3) }],
      ['an unreadable start', { startsAt: 'soon' }],
    ] as const;
    const circles = events.map(([name, fields]) =>
      normalize({ id: name, type: 'Event', ...fields }),
    );
    const sorted = circles.sort((a, b) => compareEvents(a, b, new Date(NOW)));
    expect(sorted.map((circle) => circle.id)).toEqual([
      'running, ends soon',
      'running, ends late',
      'running without an end',
      'upcoming soon',
      'upcoming later',
      'undated',
      'an unreadable start',
      'ended just now',
      'ended long ago',
    ]);
  });
});

describe('parseLocalDate', () => {
  it.each([
    ['2024-02-03T07:05', new Date(2024, 1, 3, 7, 5)],
    ['2024-02-03 07:05', new Date(2024, 1, 3, 7, 5)],
    ['  2024-02-29  ', new Date(2024, 1, 29)],
    ['2024-12-31 23:59', new Date(2024, 11, 31, 23, 59)],
  ])('reads %j as local wall time', (input, expected) => {
    expect(parseLocalDate(input)).toEqual({ kind: 'valid', iso: expected.toISOString() });
  });

  it.each(['', '   '])('reads %j as empty', (input) => {
    expect(parseLocalDate(input)).toEqual({ kind: 'empty' });
  });

  it.each([
    '2024-02-30',
    '2023-02-29',
    '2024-13-01',
    '2024-04-31 10:00',
    '2024-02-03 24:00',
    '2024-02-03 07:60',
    '2024-2-3',
    '03.02.2024',
    '2024-02-03T07:05:00',
    '2024-02-03T07:05Z',
    'tomorrow',
  ])('tells %j apart as invalid', (input) => {
    expect(parseLocalDate(input)).toEqual({ kind: 'invalid' });
  });
});

describe('formatLocalDate', () => {
  it('writes local time with two digits each, and round-trips through parseLocalDate', () => {
    const instant = new Date(2024, 0, 5, 7, 3).toISOString();
    expect(formatLocalDate(instant)).toBe('2024-01-05 07:03');
    expect(parseLocalDate(formatLocalDate(instant))).toEqual({ kind: 'valid', iso: instant });
  });

  it.each([null, undefined, '', 'not a date'])('writes nothing for %j', (value) => {
    expect(formatLocalDate(value)).toBe('');
  });
});

describe('visibilitiesFor', () => {
  it('offers "Published" only at the top level', () => {
    expect(visibilitiesFor(true)).toEqual(['Public', 'InviteOnly', 'Hidden', 'Published']);
    expect(visibilitiesFor(false)).toEqual(['Public', 'InviteOnly', 'Hidden']);
  });
});

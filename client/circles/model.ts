// The rules of circles that need no service: types and visibilities offered, the tab's shelves and
// event order, and the local date text of the forms.
import type { Circle, CircleRole, CircleType, CircleVisibility, CombinedRow } from './records';

// The types offered when creating a top-level circle, in the order shown.
export const CIRCLE_TYPES = [
  'Family',
  'FriendGroup',
  'Community',
  'Company',
  'Network',
  'Event',
  'Location',
  'Other',
] as const satisfies readonly CircleType[];

export const typeKey = (type: CircleType) => `app.circles.types.${type}`;
export const visibilityKey = (visibility: CircleVisibility) =>
  `app.circles.visibility.${visibility}`;
export const roleKey = (role: CircleRole) => `app.circles.roles.${role}`;

// "Published" (a public web page) exists only for a top-level circle.
export function visibilitiesFor(isTopLevel: boolean): CircleVisibility[] {
  return isTopLevel
    ? ['Public', 'InviteOnly', 'Hidden', 'Published']
    : ['Public', 'InviteOnly', 'Hidden'];
}

export const hasAddress = (type: CircleType) => type === 'Event' || type === 'Location';

export const SHELF_ORDER = ['now', 'events', 'places', 'communities', 'personal'] as const;
export type Shelf = (typeof SHELF_ORDER)[number];
export const shelfKey = (shelf: Shelf) => `app.circles.shelves.${shelf}`;

const COMMUNITY_TYPES: readonly CircleType[] = [
  'Company',
  'Community',
  'ReligiousGroup',
  'Network',
  'Other',
];

export function shelfOf(item: Circle | CombinedRow): Shelf {
  if ('key' in item) return item.type === 'Network' ? 'communities' : 'personal';
  if (item.type === 'Event') {
    return item.isActive && (item.startsAt || item.endsAt) ? 'now' : 'events';
  }
  if (item.type === 'Location') return 'places';
  return COMMUNITY_TYPES.includes(item.type) ? 'communities' : 'personal';
}

const parsed = (instant: string | null) => (instant ? Date.parse(instant) : Number.NaN);

// Running events ending soonest first, then upcoming ones by start, then undated ones, then past
// ones, the most recently ended first.
function eventRank(circle: Circle, now: number): [number, number] {
  const end = parsed(circle.endsAt);
  const start = parsed(circle.startsAt);
  if (!Number.isNaN(end) && end < now) return [3, -end];
  if (circle.isActive && !Number.isNaN(end)) return [0, end];
  if (Number.isNaN(start)) return [2, 0];
  return [1, start];
}

export function compareEvents(a: Circle, b: Circle, now: Date | number): number {
  const at = typeof now === 'number' ? now : now.getTime();
  const [groupA, keyA] = eventRank(a, at);
  const [groupB, keyB] = eventRank(b, at);
  return groupA - groupB || keyA - keyB;
}

// What a local date field holds: nothing, something that is no date, or a moment.
export type LocalDate = { kind: 'empty' } | { kind: 'invalid' } | { kind: 'valid'; iso: string };

const LOCAL_DATE = /^(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2}))?$/;

// Reads "YYYY-MM-DD", optionally with " HH:mm" or "THH:mm", as local wall time. A date the
// calendar does not have (February 30) is invalid rather than rolled into the next month.
export function parseLocalDate(input: string): LocalDate {
  const textValue = input.trim();
  if (textValue === '') return { kind: 'empty' };
  const match = LOCAL_DATE.exec(textValue);
  if (!match) return { kind: 'invalid' };
  const [year, month, day, hours = 0, minutes = 0] = match
    .slice(1)
    .map((part) => Number(part ?? 0));
  if (hours > 23 || minutes > 59) return { kind: 'invalid' };
  const date = new Date(2000, 0, 1, hours, minutes);
  date.setFullYear(year!, month! - 1, day);
  if (date.getFullYear() !== year || date.getMonth() !== month! - 1 || date.getDate() !== day) {
    return { kind: 'invalid' };
  }
  return { kind: 'valid', iso: date.toISOString() };
}

const twoDigits = (value: number) => String(value).padStart(2, '0');

// "YYYY-MM-DD HH:mm" in local time; empty for no value or one that is no instant.
export function formatLocalDate(instant: string | null | undefined): string {
  const date = new Date(instant ? instant : Number.NaN);
  if (Number.isNaN(date.getTime())) return '';
  const year = String(date.getFullYear()).padStart(4, '0');
  const day = `${year}-${twoDigits(date.getMonth() + 1)}-${twoDigits(date.getDate())}`;
  return `${day} ${twoDigits(date.getHours())}:${twoDigits(date.getMinutes())}`;
}

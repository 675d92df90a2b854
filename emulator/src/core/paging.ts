// Cursor paging of long lists: the query takes `after` (the cursor of the previous page)
// and `limit`; the answer is `{items, nextCursor}` with `nextCursor` null on the last page.
//
// A cursor is the sort key of the last item of a page, base64url-encoded so that clients treat it
// as opaque. A list query fetches `limit + 1` rows whose key is greater than `after`, in key order,
// and hands them to pageOf, which tells from the extra row whether another page follows.
import { fail } from './errors.ts';

export const DEFAULT_PAGE_LIMIT = 50;
export const MAX_PAGE_LIMIT = 200;

export interface PageRequest {
  after: string | null;
  limit: number;
}

export interface Page<T> {
  items: T[];
  nextCursor: string | null;
}

export function readPageRequest(query: unknown, defaultLimit = DEFAULT_PAGE_LIMIT): PageRequest {
  const { after, limit } = (query ?? {}) as Record<string, unknown>;
  return { after: readCursor(after), limit: readLimit(limit, defaultLimit) };
}

export function pageOf<T>(rows: readonly T[], limit: number, keyOf: (row: T) => string): Page<T> {
  const items = rows.slice(0, limit);
  const last = items[items.length - 1];
  const nextCursor = rows.length > limit && last !== undefined ? encodeCursor(keyOf(last)) : null;
  return { items, nextCursor };
}

export function encodeCursor(key: string): string {
  return Buffer.from(key, 'utf8').toString('base64url');
}

function readCursor(value: unknown): string | null {
  if (value === undefined || value === '') return null;
  if (typeof value !== 'string' || !/^[A-Za-z0-9_-]+$/.test(value)) throw invalidCursor();
  const key = Buffer.from(value, 'base64url').toString('utf8');
  if (encodeCursor(key) !== value) throw invalidCursor();
  return key;
}

function readLimit(value: unknown, defaultLimit: number): number {
  if (value === undefined || value === '') return defaultLimit;
  if (typeof value !== 'string' || !/^\d{1,4}$/.test(value)) throw invalidLimit();
  const limit = Number(value);
  if (limit < 1 || limit > MAX_PAGE_LIMIT) throw invalidLimit();
  return limit;
}

function invalidCursor() {
  return fail(400, 'invalid_cursor', 'That page cursor is not one this list gave out.');
}

function invalidLimit() {
  return fail(
    400,
    'invalid_limit',
    `The page size must be a whole number from 1 to ${MAX_PAGE_LIMIT}.`,
  );
}

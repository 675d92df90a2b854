import { describe, expect, it } from 'vitest';
import { ServiceError } from './errors.ts';
import { encodeCursor, pageOf, readPageRequest } from './paging.ts';

describe('readPageRequest', () => {
  it.each([
    [{}, { after: null, limit: 50 }],
    [{ limit: '10' }, { after: null, limit: 10 }],
    [{ limit: '200' }, { after: null, limit: 200 }],
    [
      { after: '', limit: '' },
      { after: null, limit: 50 },
    ],
    [
      { after: encodeCursor('2025-01-01T00:00:00|p7') },
      { after: '2025-01-01T00:00:00|p7', limit: 50 },
    ],
  ])('%j → %j', (query, expected) => {
    expect(readPageRequest(query)).toEqual(expected);
  });

  it.each([
    [{ limit: '0' }, 'invalid_limit'],
    [{ limit: '201' }, 'invalid_limit'],
    [{ limit: '-1' }, 'invalid_limit'],
    [{ limit: '2.5' }, 'invalid_limit'],
    [{ limit: 'ten' }, 'invalid_limit'],
    [{ limit: ['1', '2'] }, 'invalid_limit'],
    [{ after: 'not a cursor!' }, 'invalid_cursor'],
    [{ after: ['a', 'b'] }, 'invalid_cursor'],
    [{ after: 'A' }, 'invalid_cursor'],
  ])('%j is refused with %s', (query, code) => {
    const error = (() => {
      try {
        readPageRequest(query);
      } catch (e) {
        return e;
      }
    })();
    expect(error).toBeInstanceOf(ServiceError);
    expect(error).toMatchObject({ status: 400, code });
  });
});

describe('pageOf', () => {
  const rows = ['a', 'b', 'c'];

  it('gives a cursor to the last item when more rows follow', () => {
    expect(pageOf(rows, 2, (r) => r)).toEqual({ items: ['a', 'b'], nextCursor: encodeCursor('b') });
  });

  it('gives no cursor on the last page', () => {
    expect(pageOf(rows, 3, (r) => r)).toEqual({ items: rows, nextCursor: null });
    expect(pageOf([], 3, (r) => r)).toEqual({ items: [], nextCursor: null });
  });
});

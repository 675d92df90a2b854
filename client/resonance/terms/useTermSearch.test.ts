import { act, renderHook } from '@testing-library/react';
import { createTerm } from './api';
import { SEARCH_DEBOUNCE_MS, useTermSearch } from './useTermSearch';

interface Call {
  method: string;
  url: URL;
  signal: AbortSignal;
  answer(status: number, body: unknown): void;
}

let calls: Call[] = [];
const searches = () => calls.filter((call) => call.url.pathname.endsWith('/search'));
const posts = () => calls.filter((call) => call.method === 'POST');

// The service answers only when a test says so; an aborted call still answers then, as a late
// answer over a slow network would.
beforeEach(() => {
  vi.useFakeTimers();
  calls = [];
  vi.stubGlobal(
    'fetch',
    vi.fn(
      (url: string, init: RequestInit) =>
        new Promise((resolve) => {
          calls.push({
            method: init.method ?? 'GET',
            url: new URL(url),
            signal: init.signal!,
            answer: (status, body) =>
              resolve({ ok: status < 300, status, text: async () => JSON.stringify(body) }),
          });
        }),
    ),
  );
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const summary = (name: string, englishName = name) => ({ id: name, name, englishName });

async function settle() {
  await act(async () => {
    for (let i = 0; i < 20; i++) await Promise.resolve();
  });
}

function start(token: string | null = 'tok') {
  const { result } = renderHook(() => useTermSearch('Interest', 'de', token));
  const type = (text: string) => act(() => result.current.setQuery(text));
  const wait = (ms: number) => act(() => void vi.advanceTimersByTime(ms));
  const answer = async (call: Call | undefined, body: unknown, status = 200) => {
    call!.answer(status, body);
    await settle();
  };
  return { result, type, wait, answer };
}

describe('useTermSearch', () => {
  it('does nothing for one character, even when asked to create it', async () => {
    const { result, type, wait } = start();
    type(' p ');
    wait(SEARCH_DEBOUNCE_MS * 3);
    expect(calls).toEqual([]);
    expect(result.current.suggestions).toEqual([]);
    expect(result.current.canCreate).toBe(false);
    await act(async () => void (await result.current.create(async () => undefined)));
    expect(calls).toEqual([]);
  });

  it('searches the trimmed query once typing pauses, aborting the running search on a change', async () => {
    const { result, type, wait } = start();
    type('ps');
    wait(SEARCH_DEBOUNCE_MS);
    type('psy ');
    wait(SEARCH_DEBOUNCE_MS - 1);
    expect(searches()).toHaveLength(1);
    expect(searches()[0]!.signal.aborted).toBe(true);
    wait(1);
    expect(searches()).toHaveLength(2);
    expect(searches()[1]!.url.search).toBe('?kind=Interest&q=psy&locale=de');
    expect(result.current.loading).toBe(true);
  });

  it('drops an answer that arrives after a newer change', async () => {
    const { result, type, wait, answer } = start();
    type('psy');
    wait(SEARCH_DEBOUNCE_MS);
    type('psyt');
    wait(SEARCH_DEBOUNCE_MS);
    const [late, current] = searches();
    await answer(late, [summary('Psychologie')]);
    expect(result.current.suggestions).toEqual([]);
    await answer(current, [summary('Psytrance')]);
    expect(result.current.suggestions.map((s) => s.name)).toEqual(['Psytrance']);
    expect(result.current.loading).toBe(false);
  });

  it('keeps the former suggestions when a search fails, and offers no create for the new query', async () => {
    const { result, type, wait, answer } = start();
    type('psy');
    wait(SEARCH_DEBOUNCE_MS);
    await answer(searches()[0], [summary('Psytrance')]);
    type('psyx');
    wait(SEARCH_DEBOUNCE_MS);
    await answer(searches()[1], { error: 'down' }, 503);
    expect(result.current.suggestions.map((s) => s.name)).toEqual(['Psytrance']);
    expect(result.current.loading).toBe(false);
    expect(result.current.answered).toBe(false);
    expect(result.current.canCreate).toBe(false);
  });

  it('clears the suggestions when the query gets too short, so they do not come back with the next one', async () => {
    const { result, type, wait, answer } = start();
    type('psy');
    wait(SEARCH_DEBOUNCE_MS);
    await answer(searches()[0], [summary('Psytrance')]);
    type('p');
    type('pa');
    expect(result.current.suggestions).toEqual([]);
  });

  it('offers no create when the English name of a suggestion is the query in another case', async () => {
    const { result, type, wait, answer } = start();
    type('BOULDERING');
    wait(SEARCH_DEBOUNCE_MS);
    await answer(searches()[0], [summary('Bouldern', 'Bouldering')]);
    expect(result.current.answered).toBe(true);
    expect(result.current.hasExactMatch).toBe(true);
    expect(result.current.canCreate).toBe(false);
  });

  it('creates nothing before the answer for the query is in, and once only while a creation runs', async () => {
    const { result, type, wait, answer } = start();
    const make = (name: string) => createTerm('tok', { kind: 'Interest', name, locale: 'de' });
    const enter = () => act(async () => void result.current.create(make));

    type('  Sauerteig backen ');
    await enter();
    wait(SEARCH_DEBOUNCE_MS);
    await enter();
    expect(posts()).toEqual([]);

    await answer(searches()[0], [summary('Sauerteig')]);
    expect(result.current.canCreate).toBe(true);
    await act(async () => {
      void result.current.create(make);
      void result.current.create(make);
    });
    await enter();
    expect(posts()).toHaveLength(1);
    expect(result.current.creating).toBe(true);

    await answer(posts()[0], { id: 'new' });
    expect(result.current.creating).toBe(false);
    expect(result.current.createError).toBeNull();
  });

  it('neither searches nor creates without a session', async () => {
    const { result, type, wait } = start(null);
    type('psytrance');
    wait(SEARCH_DEBOUNCE_MS * 2);
    expect(calls).toEqual([]);
    expect(result.current.canCreate).toBe(false);
  });
});

import { useCallback, useEffect, useRef, useState } from 'react';
import { searchTerms } from './api';
import type { TermKind, TermSummary } from './records';

export const SEARCH_DEBOUNCE_MS = 300;
export const MIN_QUERY = 2;

export interface TermSearch {
  query: string;
  setQuery(text: string): void;
  clear(): void;
  trimmed: string;
  suggestions: TermSummary[]; // empty while the query is too short or there is no session
  loading: boolean;
  answered: boolean; // the suggestions are the answer for the current query, not a former one
  hasExactMatch: boolean;
  canCreate: boolean;
  creating: boolean;
  // Runs `make` with the trimmed query when it may be created; false when it was not run or failed.
  create(make: (name: string) => Promise<unknown>): Promise<boolean>;
  createError: unknown; // what the last creation failed with, or null
}

interface Answer {
  key: string; // what was searched: kind, language and trimmed query
  suggestions: TermSummary[];
}

const sameText = (a: string, b: string) => a.toLowerCase() === b.toLowerCase();

// Search as you type over the taxonomy, shared by the term editor and picker. Every change of the
// query aborts the running search; the next one waits for a pause in typing. Failures are silent
// and leave the former suggestions. A query may be created only once the answer for exactly that
// query is in and names no such term, so pressing Enter before it arrives creates nothing.
export function useTermSearch(kind: TermKind, locale: string, token: string | null): TermSearch {
  const [query, setQueryText] = useState('');
  const [answer, setAnswer] = useState<Answer | null>(null);
  const [searching, setSearching] = useState<string | null>(null);
  const [creating, setCreating] = useState(false);
  const [createError, setCreateError] = useState<unknown>(null);
  const creatingNow = useRef(false);

  const trimmed = query.trim();
  const searchable = trimmed.length >= MIN_QUERY && Boolean(token);
  const key = `${kind}\n${locale}\n${trimmed}`;
  const run = `${key}\n${query}`;

  useEffect(() => {
    if (!searchable || !token) return;
    const controller = new AbortController();
    const timer = setTimeout(() => {
      setSearching(run);
      searchTerms(token, kind, trimmed, locale, controller.signal)
        .then(
          (suggestions) => {
            if (!controller.signal.aborted) setAnswer({ key, suggestions });
          },
          () => undefined,
        )
        .finally(() => setSearching((current) => (current === run ? null : current)));
    }, SEARCH_DEBOUNCE_MS);
    return () => {
      clearTimeout(timer);
      controller.abort();
    };
  }, [searchable, token, kind, locale, trimmed, key, run]);

  const setQuery = useCallback((text: string) => {
    setQueryText(text);
    if (text.trim().length < MIN_QUERY) setAnswer(null);
  }, []);
  const clear = useCallback(() => setQuery(''), [setQuery]);

  const suggestions = searchable ? (answer?.suggestions ?? []) : [];
  const hasExactMatch = suggestions.some(
    (term) => sameText(term.name, trimmed) || sameText(term.englishName, trimmed),
  );
  const answered = searchable && answer?.key === key;
  const canCreate = answered && !hasExactMatch && !creating;

  const create = useCallback(
    async (make: (name: string) => Promise<unknown>) => {
      if (!canCreate || creatingNow.current) return false;
      creatingNow.current = true;
      setCreating(true);
      setCreateError(null);
      try {
        await make(trimmed);
        return true;
      } catch (error) {
        setCreateError(error);
        return false;
      } finally {
        creatingNow.current = false;
        setCreating(false);
      }
    },
    [canCreate, trimmed],
  );

  return {
    query,
    setQuery,
    clear,
    trimmed,
    suggestions,
    loading: searchable && searching === run,
    answered,
    hasExactMatch,
    canCreate,
    creating,
    create,
    createError,
  };
}

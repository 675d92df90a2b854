import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from '../../foundation/i18n/I18nProvider';
import { useScreenFocus } from '../../foundation/navigation/useScreenFocus';
import { useAuth } from '../../foundation/session/AuthProvider';
import { errorLine } from '../../foundation/transport';
import { AnswerOrder } from './answerOrder';
import { fetchScopeTerms, saveScopeTerms } from './api';
import {
  addEntry,
  removeEntries,
  type Direction,
  type ScopeTerms,
  type TermKind,
  type WriteEntry,
} from './records';
import type { Scope } from './scope';

export interface ScopeTermsValue {
  terms: ScopeTerms | null; // null until loaded
  loadError: string | null;
  listed: ReadonlySet<string>;
  busy: string | null; // the term of the latest write still running
  busyIds: ReadonlySet<string>; // every term whose write runs
  isBusy(termId: string): boolean;
  error: string | null; // the line of the latest failed write
  errorFor: string | null; // and the term it belongs to
  write(termId: string, entries: readonly WriteEntry[]): Promise<boolean>;
  add(termId: string, level?: { direction?: Direction; weight?: number }): Promise<boolean>;
  remove(termId: string, descendantIds?: readonly string[]): Promise<boolean>;
  describe(error: unknown): string;
}

// What the hook keeps is tagged with the list (scope and kind) it belongs to, so that a list
// opened for another scope never shows the former one's terms, failures or running writes.
interface Tagged<T> {
  list: string;
  value: T;
}

interface RunningWrite {
  ticket: number;
  list: string;
  termId: string;
}

// The term list of one scope and kind, loaded each time its screen gains focus and whenever the
// scope, kind, language or session changes. Writes to different terms may overlap; once they all
// have answered after overlapping, one fresh load settles the list, because the service may have
// applied them in another order than their answers arrived.
export function useScopeTerms(
  scope: Scope,
  kind: TermKind,
  onChanged?: (terms: ScopeTerms) => void,
): ScopeTermsValue {
  const { token } = useAuth();
  const { locale, t } = useTranslation();
  const { scopeKind, scopeId } = scope;
  const list = `${scopeKind}\n${scopeId}\n${kind}`;

  const [loaded, setLoaded] = useState<Tagged<ScopeTerms> | null>(null);
  const [loadFailure, setLoadFailure] = useState<Tagged<unknown> | null>(null);
  const [writeFailure, setWriteFailure] = useState<Tagged<{ termId: string; error: unknown }>>();
  const [running, setRunning] = useState<readonly RunningWrite[]>([]);
  const [order] = useState(() => new AnswerOrder());
  const live = useRef({
    mounted: false,
    loadAbort: null as AbortController | null,
    writes: 0,
    overlapped: false,
    changePending: false, // a settling load's answer is news for onChanged
  });
  const changed = useRef(onChanged);
  useEffect(() => {
    changed.current = onChanged;
  });

  useEffect(() => {
    const state = live.current;
    state.mounted = true;
    return () => {
      state.mounted = false;
      state.loadAbort?.abort();
    };
  }, []);

  const take = useCallback(
    (ticket: number, forList: string, terms: ScopeTerms, news: boolean) => {
      if (!live.current.mounted || !order.take(ticket)) return;
      setLoaded({ list: forList, value: terms });
      setLoadFailure(null);
      if (news) changed.current?.(terms);
    },
    [order],
  );

  const load = useCallback(() => {
    if (!token) return;
    const state = live.current;
    state.loadAbort?.abort();
    const controller = new AbortController();
    state.loadAbort = controller;
    const ticket = order.start();
    fetchScopeTerms(token, { scopeKind, scopeId }, kind, locale, controller.signal).then(
      (terms) => {
        const news = state.changePending;
        if (news) state.changePending = false;
        take(ticket, list, terms, news);
      },
      (error: unknown) => {
        if (!state.mounted || controller.signal.aborted || !order.isCurrent(ticket)) return;
        setLoadFailure({ list, value: error });
      },
    );
  }, [token, scopeKind, scopeId, kind, locale, list, order, take]);

  useScreenFocus(load);
  const latestLoad = useRef(load);
  useEffect(() => {
    if (latestLoad.current === load) return;
    latestLoad.current = load;
    load();
  }, [load]);

  const write = useCallback(
    async (termId: string, entries: readonly WriteEntry[]) => {
      if (!token) return false;
      const state = live.current;
      const ticket = order.start();
      if (state.writes > 0) state.overlapped = true;
      state.writes += 1;
      setRunning((current) => [...current, { ticket, list, termId }]);
      setWriteFailure(undefined);
      try {
        const terms = await saveScopeTerms(token, { scopeKind, scopeId }, kind, locale, entries);
        take(ticket, list, terms, true);
        return true;
      } catch (error) {
        if (state.mounted) setWriteFailure({ list, value: { termId, error } });
        return false;
      } finally {
        state.writes -= 1;
        setRunning((current) => current.filter((run) => run.ticket !== ticket));
        if (state.writes === 0 && state.overlapped && state.mounted) {
          state.overlapped = false;
          state.changePending = true;
          latestLoad.current();
        }
      }
    },
    [token, scopeKind, scopeId, kind, locale, list, order, take],
  );

  const describe = useCallback((error: unknown) => errorLine(error, t), [t]);
  const terms = loaded?.list === list ? loaded.value : null;
  const listed = useMemo(() => new Set(terms?.resolved.map((entry) => entry.termId)), [terms]);
  const mine = useMemo(() => running.filter((run) => run.list === list), [running, list]);
  const busyIds = useMemo(() => new Set(mine.map((run) => run.termId)), [mine]);
  const failed = writeFailure?.list === list ? writeFailure.value : null;

  return {
    terms,
    loadError: loadFailure?.list === list ? describe(loadFailure.value) : null,
    listed,
    busy: mine[mine.length - 1]?.termId ?? null,
    busyIds,
    isBusy: (termId) => busyIds.has(termId),
    error: failed ? describe(failed.error) : null,
    errorFor: failed?.termId ?? null,
    write,
    add: (termId, level) => write(termId, [addEntry(kind, termId, level)]),
    remove: (termId, descendantIds) => write(termId, removeEntries(termId, descendantIds)),
    describe,
  };
}

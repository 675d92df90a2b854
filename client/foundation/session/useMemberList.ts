// The paged list a provider keeps for the signed-in player (connections, circles): shown from the
// device cache at once, refreshed from the service in pages, and edited by the provider's writes.
// It decides which answer may change the list; the provider decides what its calls and edits are.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { errorForState } from '../transport';
import { withPage } from './listEdits';
import type { MemberCache } from './memberCache';

export interface ListPage<T> {
  items: T[];
  nextCursor: string | null;
}

export interface PageQuery {
  after?: string;
  limit: number;
}

export interface MemberListOptions<T extends { id: string }> {
  token: string | null;
  playerId: string | null;
  cache: MemberCache<T>;
  fromCache(items: unknown): T[]; // reads the cached items back as records
  fetchPage(token: string, query: PageQuery, signal: AbortSignal): Promise<ListPage<T>>;
  pageSize: number;
  // The first refresh for a player shows as running (`refreshing`), or runs silently.
  startVisible: boolean;
  // Runs after a refresh's first page is applied, while its player is still current.
  onRefreshed?(session: { token: string; playerId: string }, stillCurrent: () => boolean): void;
}

export interface MemberList<T> {
  ready: boolean; // true without a player, or once the player's list (cached or fetched) is there
  items: T[]; // empty while the state belongs to another player
  refreshing: boolean;
  loadingMore: boolean;
  hasMore: boolean;
  error: string | null; // the service's sentence or a translation key (`storedErrorText`)
  refresh(silent?: boolean): Promise<void>;
  loadMore(): Promise<void>;
  // Calls the service, then edits its answer into the list as it stands then.
  write<A>(call: () => Promise<A>, edit: (items: T[], answer: A) => T[]): Promise<A>;
  // A check that stays true while the player of the moment it was taken is still current.
  currentRun(): () => boolean;
  clearError(): void;
}

interface ListState<T> {
  forPlayer: string | null;
  ready: boolean;
  items: T[];
  nextCursor: string | null;
  refreshing: boolean;
  loadingMore: boolean;
  error: string | null;
}

function emptyState<T>(forPlayer: string | null): ListState<T> {
  return {
    forPlayer,
    ready: false,
    items: [],
    nextCursor: null,
    refreshing: false,
    loadingMore: false,
    error: null,
  };
}

// What the running operations check their answers against. `run` is numbered anew for each
// player: answers of an earlier run change nothing. `version` moves whenever a newer source takes
// over the list (a refresh starts, a refresh or a write is applied): a list answer started under
// an older version could put back what that source replaced, so it is dropped. So of two
// overlapping refreshes the later started wins, whichever answers last.
interface Live {
  player: string | null;
  run: number;
  version: number;
  visibleRefreshes: number;
  loadingMore: boolean;
  abort: AbortController;
}

export function useMemberList<T extends { id: string }>(
  options: MemberListOptions<T>,
): MemberList<T> {
  const { token, playerId, pageSize, startVisible } = options;
  const latest = useRef(options);
  useEffect(() => {
    latest.current = options;
  });
  const [state, setState] = useState(() => emptyState<T>(null));
  const store = useRef(state);
  const live = useRef<Live>({
    player: null,
    run: 0,
    version: 0,
    visibleRefreshes: 0,
    loadingMore: false,
    abort: new AbortController(),
  });

  const show = useCallback((next: ListState<T>) => {
    store.current = next;
    setState(next);
  }, []);

  // Applies a change for the run it was started in; every new list is also kept on the device.
  const publish = useCallback(
    (run: number, change: Partial<ListState<T>>) => {
      if (live.current.run !== run) return false;
      const next = { ...store.current, ...change };
      show(next);
      if (change.items && next.forPlayer) latest.current.cache.save(next.forPlayer, next.items);
      return true;
    },
    [show],
  );

  useEffect(() => {
    const current = live.current;
    current.run += 1;
    current.player = playerId;
    current.version += 1;
    current.visibleRefreshes = 0;
    current.loadingMore = false;
    current.abort = new AbortController();
    if (playerId) {
      const shown = store.current;
      const { cache, fromCache } = latest.current;
      show(
        shown.forPlayer === playerId && shown.ready
          ? { ...shown, refreshing: false, loadingMore: false }
          : { ...emptyState<T>(playerId), ready: true, items: fromCache(cache.load(playerId)) },
      );
    }
    const { abort } = current;
    return () => {
      current.run += 1;
      abort.abort();
    };
  }, [playerId, show]);

  const refresh = useCallback(
    async (silent = false) => {
      const current = live.current;
      if (!token || !playerId || current.player !== playerId) return;
      const { run, abort } = current;
      const version = ++current.version;
      if (!silent) {
        current.visibleRefreshes += 1;
        publish(run, { refreshing: true });
      }
      try {
        const page = await latest.current.fetchPage(token, { limit: pageSize }, abort.signal);
        if (current.version !== version) return;
        if (publish(run, { items: page.items, nextCursor: page.nextCursor, error: null })) {
          current.version += 1;
          latest.current.onRefreshed?.({ token, playerId }, () => current.run === run);
        }
      } catch (error) {
        if (current.version === version) publish(run, { error: errorForState(error) });
      } finally {
        if (!silent && current.run === run) {
          current.visibleRefreshes -= 1;
          publish(run, { refreshing: current.visibleRefreshes > 0 });
        }
      }
    },
    [token, playerId, pageSize, publish],
  );

  const loadMore = useCallback(async () => {
    const current = live.current;
    const cursor = store.current.forPlayer === playerId ? store.current.nextCursor : null;
    if (!token || !playerId || current.player !== playerId || current.loadingMore || !cursor) {
      return;
    }
    const { run, version, abort } = current;
    current.loadingMore = true;
    publish(run, { loadingMore: true });
    try {
      const query = { after: cursor, limit: pageSize };
      const page = await latest.current.fetchPage(token, query, abort.signal);
      if (current.version !== version) return;
      const items = withPage(store.current.items, page.items);
      publish(run, { items, nextCursor: page.nextCursor, error: null });
    } catch (error) {
      if (current.version === version) publish(run, { error: errorForState(error) });
    } finally {
      if (current.run === run) {
        current.loadingMore = false;
        publish(run, { loadingMore: false });
      }
    }
  }, [token, playerId, pageSize, publish]);

  // Any list answer still on its way when a write is applied is dropped: it started before the
  // write was applied (or was served before the write even when it started after it) and would
  // undo it.
  const write = useCallback(
    async <A>(call: () => Promise<A>, edit: (items: T[], answer: A) => T[]) => {
      const { run } = live.current;
      const answer = await call();
      if (publish(run, { items: edit(store.current.items, answer) })) live.current.version += 1;
      return answer;
    },
    [publish],
  );

  const currentRun = useCallback(() => {
    const current = live.current;
    const { run } = current;
    return () => current.run === run;
  }, []);

  const clearError = useCallback(() => {
    publish(live.current.run, { error: null });
  }, [publish]);

  useEffect(() => {
    void refresh(!startVisible);
  }, [refresh, startVisible]);

  const mine = playerId !== null && state.forPlayer === playerId;
  return useMemo(
    () => ({
      ready: playerId === null || (mine && state.ready),
      items: mine ? state.items : (NO_ITEMS as T[]),
      refreshing: mine && state.refreshing,
      loadingMore: mine && state.loadingMore,
      hasMore: mine && state.nextCursor !== null,
      error: mine ? state.error : null,
      refresh,
      loadMore,
      write,
      currentRun,
      clearError,
    }),
    [playerId, mine, state, refresh, loadMore, write, currentRun, clearError],
  );
}

const NO_ITEMS: unknown[] = [];

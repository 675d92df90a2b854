// The member's connections: one list per signed-in player, shown from the device cache at once and
// refreshed from the service in the background, with the writes that change it.
import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from 'react';
import { useAuth } from '../foundation/session/AuthProvider';
import { createMemberCache } from '../foundation/session/memberCache';
import { errorForState, useSyncedRefresh } from '../foundation/transport';
import { useIdentity } from '../resonance/identity/IdentityProvider';
import * as api from './api';
import { withBlocked, withFirst, without, withPage } from './listEdits';
import { normalizeConnections, type Connection } from './records';
import { signedIn, syncedIdentity, syncedIdentityId } from './writeGuard';

export const CONNECTIONS_PAGE_SIZE = 50;

const cache = createMemberCache<Connection>('connections');

export interface ConnectionsValue {
  ready: boolean; // true without a player, or once the player's list (cached or fetched) is there
  items: Connection[]; // newest first, as the service orders them
  refreshing: boolean; // a visible refresh runs
  loadingMore: boolean;
  hasMore: boolean;
  error: string | null; // the service's sentence or a translation key (`storedErrorText`)
  canWrite: boolean; // signed in, with a selected identity the service knows
  refresh(silent?: boolean): Promise<void>;
  loadMore(): Promise<void>;
  load(id: string): Promise<Connection>; // one full record, leaving the list alone
  request(targetPlayerId: string): Promise<Connection>;
  accept(id: string): Promise<Connection>; // resolves to the full record, tags included
  block(id: string): Promise<void>;
  remove(id: string): Promise<void>; // also declines, withdraws and unblocks
  clearError(): void;
}

interface ListState {
  forPlayer: string | null;
  ready: boolean;
  items: Connection[];
  nextCursor: string | null;
  refreshing: boolean;
  loadingMore: boolean;
  error: string | null;
}

const INITIAL: ListState = {
  forPlayer: null,
  ready: false,
  items: [],
  nextCursor: null,
  refreshing: false,
  loadingMore: false,
  error: null,
};

const NO_ITEMS: Connection[] = [];

// What the running operations check their answers against. `run` is numbered anew for each
// player: answers of an earlier run change nothing. `version` moves whenever a newer source takes
// over the list (a refresh starts, a refresh or a write is applied): a list answer started under
// an older version could put back what that source replaced, so it is dropped.
interface Live {
  player: string | null;
  run: number;
  version: number;
  visibleRefreshes: number;
  loadingMore: boolean;
  abort: AbortController;
}

const ConnectionsContext = createContext<ConnectionsValue | null>(null);

export function useConnections(): ConnectionsValue {
  const value = useContext(ConnectionsContext);
  if (!value) throw new Error('useConnections must be used inside ConnectionsProvider');
  return value;
}

export function ConnectionsProvider({ children }: { children: ReactNode }) {
  const { token, playerId } = useAuth();
  const { selected } = useIdentity();
  const [state, setState] = useState(INITIAL);
  const store = useRef(INITIAL);
  const live = useRef<Live>({
    player: null,
    run: 0,
    version: 0,
    visibleRefreshes: 0,
    loadingMore: false,
    abort: new AbortController(),
  });

  const show = useCallback((next: ListState) => {
    store.current = next;
    setState(next);
  }, []);

  // Applies a change for the run it was started in; every new list is also kept on the device.
  const publish = useCallback(
    (run: number, change: Partial<ListState>) => {
      if (live.current.run !== run) return false;
      const next = { ...store.current, ...change };
      show(next);
      if (change.items && next.forPlayer) cache.save(next.forPlayer, next.items);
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
      show(
        shown.forPlayer === playerId && shown.ready
          ? { ...shown, refreshing: false, loadingMore: false }
          : {
              ...INITIAL,
              forPlayer: playerId,
              ready: true,
              items: normalizeConnections(cache.load(playerId)),
            },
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
        const page = await api.fetchConnections(
          token,
          { limit: CONNECTIONS_PAGE_SIZE },
          abort.signal,
        );
        if (current.version !== version) return;
        if (publish(run, { items: page.items, nextCursor: page.nextCursor, error: null })) {
          current.version += 1;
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
    [token, playerId, publish],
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
      const page = await api.fetchConnections(
        token,
        { after: cursor, limit: CONNECTIONS_PAGE_SIZE },
        abort.signal,
      );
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
  }, [token, playerId, publish]);

  // A write's answer is edited into the list as it stands then, and any list answer still on its
  // way is dropped: it started before the write was applied (or was served before the write even
  // when it started after it) and would undo it.
  const write = useCallback(
    async <T,>(call: () => Promise<T>, edit: (items: Connection[], answer: T) => Connection[]) => {
      const { run } = live.current;
      const answer = await call();
      if (publish(run, { items: edit(store.current.items, answer) })) live.current.version += 1;
      return answer;
    },
    [publish],
  );

  const request = useCallback(
    async (targetPlayerId: string) => {
      const session = signedIn(token, playerId);
      const identityId = syncedIdentityId(selected);
      return write(
        () => api.requestConnection(session.token, targetPlayerId, identityId),
        withFirst,
      );
    },
    [token, playerId, selected, write],
  );

  const accept = useCallback(
    async (id: string) => {
      const session = signedIn(token, playerId);
      const identityId = syncedIdentityId(selected);
      return write(() => api.acceptConnection(session.token, id, identityId), withFirst);
    },
    [token, playerId, selected, write],
  );

  const block = useCallback(
    async (id: string) => {
      const session = signedIn(token, playerId);
      await write(
        () => api.blockConnection(session.token, id),
        (items) => withBlocked(items, id, new Date()),
      );
    },
    [token, playerId, write],
  );

  const remove = useCallback(
    async (id: string) => {
      const session = signedIn(token, playerId);
      await write(
        () => api.removeConnection(session.token, id),
        (items) => without(items, id),
      );
    },
    [token, playerId, write],
  );

  const load = useCallback(
    async (id: string) => api.fetchConnection(signedIn(token, playerId).token, id),
    [token, playerId],
  );

  const clearError = useCallback(() => {
    publish(live.current.run, { error: null });
  }, [publish]);

  useEffect(() => {
    void refresh(true);
  }, [refresh]);
  useSyncedRefresh('connections', () => refresh(true), Boolean(token && playerId));

  const mine = playerId !== null && state.forPlayer === playerId;
  const canWrite = Boolean(token) && syncedIdentity(selected) !== null;
  const value = useMemo<ConnectionsValue>(
    () => ({
      ready: playerId === null || (mine && state.ready),
      items: mine ? state.items : NO_ITEMS,
      refreshing: mine && state.refreshing,
      loadingMore: mine && state.loadingMore,
      hasMore: mine && state.nextCursor !== null,
      error: mine ? state.error : null,
      canWrite,
      refresh,
      loadMore,
      load,
      request,
      accept,
      block,
      remove,
      clearError,
    }),
    [
      playerId,
      mine,
      state,
      canWrite,
      refresh,
      loadMore,
      load,
      request,
      accept,
      block,
      remove,
      clearError,
    ],
  );
  return <ConnectionsContext.Provider value={value}>{children}</ConnectionsContext.Provider>;
}

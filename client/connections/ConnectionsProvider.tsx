// The member's connections: one list per signed-in player, shown from the device cache at once and
// refreshed from the service in the background, with the writes that change it.
import { createContext, useCallback, useContext, useMemo, type ReactNode } from 'react';
import { useAuth } from '../foundation/session/AuthProvider';
import { without } from '../foundation/session/listEdits';
import { createMemberCache } from '../foundation/session/memberCache';
import { useMemberList } from '../foundation/session/useMemberList';
import { useSyncedRefresh } from '../foundation/transport';
import { useIdentity } from '../resonance/identity/IdentityProvider';
import * as api from './api';
import { withBlocked, withFirst } from './listEdits';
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

const ConnectionsContext = createContext<ConnectionsValue | null>(null);

export function useConnections(): ConnectionsValue {
  const value = useContext(ConnectionsContext);
  if (!value) throw new Error('useConnections must be used inside ConnectionsProvider');
  return value;
}

export function ConnectionsProvider({ children }: { children: ReactNode }) {
  const { token, playerId } = useAuth();
  const { selected } = useIdentity();
  const list = useMemberList<Connection>({
    token,
    playerId,
    cache,
    fromCache: normalizeConnections,
    fetchPage: api.fetchConnections,
    pageSize: CONNECTIONS_PAGE_SIZE,
    startVisible: false,
  });
  const { write, refresh } = list;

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

  useSyncedRefresh('connections', () => refresh(true), Boolean(token && playerId));

  const canWrite = Boolean(token) && syncedIdentity(selected) !== null;
  const value = useMemo<ConnectionsValue>(
    () => ({
      ready: list.ready,
      items: list.items,
      refreshing: list.refreshing,
      loadingMore: list.loadingMore,
      hasMore: list.hasMore,
      error: list.error,
      canWrite,
      refresh: list.refresh,
      loadMore: list.loadMore,
      load,
      request,
      accept,
      block,
      remove,
      clearError: list.clearError,
    }),
    [list, canWrite, load, request, accept, block, remove],
  );
  return <ConnectionsContext.Provider value={value}>{children}</ConnectionsContext.Provider>;
}

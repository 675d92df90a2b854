// The member's circles: one list per signed-in player, shown from the device cache at once and
// refreshed from the service, with the location-join suggestions and combined rows beside it, and
// every write that changes a circle, so the tab stays current after each change.
import {
  createContext,
  useCallback,
  useContext,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from 'react';
import {
  chosenIdentityId,
  signedIn,
  syncedIdentity,
  type SignedIn,
} from '../connections/writeGuard';
import { useAuth } from '../foundation/session/AuthProvider';
import { without } from '../foundation/session/listEdits';
import { createMemberCache } from '../foundation/session/memberCache';
import { useMemberList } from '../foundation/session/useMemberList';
import { useSyncedRefresh } from '../foundation/transport';
import { useIdentity } from '../resonance/identity/IdentityProvider';
import * as api from './api';
import { absorbedIdsOf, withMemberCount, withoutSuggestion, withUpserted } from './listEdits';
import {
  normalizeCircles,
  type Circle,
  type CircleInput,
  type CircleMember,
  type CirclePatch,
  type CirclePreview,
  type CircleRole,
  type CircleSharingPatch,
  type CombinedRow,
  type LocationSuggestion,
} from './records';

export const CIRCLES_PAGE_SIZE = 50;
export const MEMBERS_PAGE_SIZE = 50;

const cache = createMemberCache<Circle>('circles');

export interface CirclesValue {
  ready: boolean; // true without a player, or once the player's list (cached or fetched) is there
  items: Circle[]; // the player's top-level circles
  hasMore: boolean;
  refreshing: boolean; // a visible refresh runs
  loadingMore: boolean;
  error: string | null; // the service's sentence or a translation key (`storedErrorText`)
  canWrite: boolean; // signed in, with a selected identity the service knows
  defaultIdentityId: string | null; // that identity's id when `canWrite`
  suggested: LocationSuggestion[];
  combined: CombinedRow[];
  absorbedIds: ReadonlySet<string>; // circles shown inside a combined row, not on their own
  refresh(silent?: boolean): Promise<void>;
  loadMore(): Promise<void>;
  load(id: string): Promise<Circle>; // one circle, leaving the list alone
  preview(id: string): Promise<CirclePreview>; // needs no sign-in
  members(id: string, after?: string | null): Promise<api.Page<CircleMember>>;
  create(input: CircleInput): Promise<Circle>;
  update(id: string, patch: CirclePatch): Promise<Circle>;
  join(id: string, identityId?: string | null): Promise<Circle>;
  setIdentity(id: string, identityId?: string | null): Promise<Circle>;
  setNotifications(id: string, messages: boolean, calls: boolean): Promise<Circle>;
  setSharing(id: string, patch: CircleSharingPatch): Promise<Circle>;
  leave(id: string): Promise<void>;
  remove(id: string): Promise<void>; // deletes the circle
  addMember(id: string, playerId: string, role: CircleRole): Promise<CircleMember>;
  setRole(id: string, playerId: string, role: CircleRole): Promise<CircleMember>;
  removeMember(id: string, playerId: string): Promise<void>;
  confirmLocation(id: string, identityId?: string | null): Promise<Circle>;
  dismissLocation(id: string): Promise<void>;
  clearError(): void;
}

// The suggestions and combined rows, for the player they were fetched for.
interface SideLists {
  forPlayer: string | null;
  suggested: LocationSuggestion[];
  combined: CombinedRow[];
}
type SideKey = 'suggested' | 'combined';

const NO_SIDE: SideLists = { forPlayer: null, suggested: [], combined: [] };

const CirclesContext = createContext<CirclesValue | null>(null);

export function useCircles(): CirclesValue {
  const value = useContext(CirclesContext);
  if (!value) throw new Error('useCircles must be used inside CirclesProvider');
  return value;
}

export function CirclesProvider({ children }: { children: ReactNode }) {
  const { token, playerId } = useAuth();
  const { selected } = useIdentity();
  const [side, setSide] = useState(NO_SIDE);
  // Of two fetches of one side list, only the later started may land; a dismissed or confirmed
  // suggestion also outdates every suggestions fetch still running.
  const sideVersion = useRef({ suggested: 0, combined: 0 });

  const putSide = useCallback(
    (player: string, change: (lists: SideLists) => Partial<SideLists>) => {
      setSide((shown) => {
        const mine = shown.forPlayer === player ? shown : { ...NO_SIDE, forPlayer: player };
        return { ...mine, ...change(mine) };
      });
    },
    [],
  );

  // Failures leave the former list in place.
  const fetchSide = useCallback(
    (key: SideKey, session: SignedIn, stillCurrent: () => boolean) => {
      const version = ++sideVersion.current[key];
      const call: Promise<SideLists[SideKey]> =
        key === 'suggested'
          ? api.fetchSuggestedCircles(session.token)
          : api.fetchCombinedCircles(session.token);
      call.then(
        (value) => {
          if (stillCurrent() && sideVersion.current[key] === version) {
            putSide(session.playerId, () => ({ [key]: value }));
          }
        },
        () => {},
      );
    },
    [putSide],
  );

  const list = useMemberList<Circle>({
    token,
    playerId,
    cache,
    fromCache: normalizeCircles,
    fetchPage: api.fetchCircles,
    pageSize: CIRCLES_PAGE_SIZE,
    startVisible: true,
    onRefreshed(session, stillCurrent) {
      fetchSide('suggested', session, stillCurrent);
      fetchSide('combined', session, stillCurrent);
    },
  });
  const { write, currentRun, refresh } = list;

  // A write whose answer changes the list also changes which circles combine.
  const writeThenCombine = useCallback(
    async <A,>(
      session: SignedIn,
      call: () => Promise<A>,
      edit: (items: Circle[], answer: A) => Circle[],
    ) => {
      const stillCurrent = currentRun();
      const answer = await write(call, edit);
      fetchSide('combined', session, stillCurrent);
      return answer;
    },
    [write, currentRun, fetchSide],
  );

  const upsert = useCallback(
    (session: SignedIn, call: (token: string) => Promise<Circle>) =>
      writeThenCombine(session, () => call(session.token), withUpserted),
    [writeThenCombine],
  );

  const dropSuggestion = useCallback(
    (session: SignedIn, id: string, stillCurrent: () => boolean) => {
      sideVersion.current.suggested += 1;
      if (!stillCurrent()) return;
      putSide(session.playerId, (lists) => ({
        suggested: withoutSuggestion(lists.suggested, id),
      }));
    },
    [putSide],
  );

  const session = useCallback(() => signedIn(token, playerId), [token, playerId]);
  const identityFor = useCallback(
    (given: string | null | undefined) => chosenIdentityId(given, selected),
    [selected],
  );

  const actions = useMemo(
    () => ({
      load: async (id: string) => api.fetchCircle(session().token, id),
      preview: async (id: string) => api.fetchCirclePreview(id),
      members: async (id: string, after?: string | null) =>
        api.fetchCircleMembers(session().token, id, {
          after: after ?? undefined,
          limit: MEMBERS_PAGE_SIZE,
        }),
      create: async (input: CircleInput) => {
        const now = session();
        const identityId = identityFor(input.identityId);
        return upsert(now, (held) => api.createCircle(held, { ...input, identityId }));
      },
      update: async (id: string, patch: CirclePatch) =>
        upsert(session(), (held) => api.updateCircle(held, id, patch)),
      join: async (id: string, identityId?: string | null) => {
        const now = session();
        const chosen = identityFor(identityId);
        return upsert(now, (held) => api.joinCircle(held, id, chosen));
      },
      setIdentity: async (id: string, identityId?: string | null) => {
        const now = session();
        const chosen = identityFor(identityId);
        return upsert(now, (held) => api.setCircleIdentity(held, id, chosen));
      },
      setNotifications: async (id: string, messages: boolean, calls: boolean) =>
        upsert(session(), (held) => api.setCircleNotifications(held, id, messages, calls)),
      setSharing: async (id: string, patch: CircleSharingPatch) =>
        upsert(session(), (held) => api.setCircleSharing(held, id, patch)),
      leave: async (id: string) => {
        const now = session();
        await writeThenCombine(
          now,
          () => api.leaveCircle(now.token, id),
          (items) => without(items, id),
        );
      },
      remove: async (id: string) => {
        const now = session();
        await writeThenCombine(
          now,
          () => api.deleteCircle(now.token, id),
          (items) => without(items, id),
        );
      },
      addMember: async (id: string, memberId: string, role: CircleRole) => {
        const now = session();
        return write(
          () => api.addCircleMember(now.token, id, memberId, role),
          (items) => withMemberCount(items, id, 1),
        );
      },
      setRole: async (id: string, memberId: string, role: CircleRole) =>
        api.setCircleMemberRole(session().token, id, memberId, role),
      removeMember: async (id: string, memberId: string) => {
        const now = session();
        await write(
          () => api.removeCircleMember(now.token, id, memberId),
          (items) => withMemberCount(items, id, -1),
        );
      },
      confirmLocation: async (id: string, identityId?: string | null) => {
        const now = session();
        const chosen = identityFor(identityId);
        const stillCurrent = currentRun();
        const circle = await upsert(now, (held) => api.confirmLocationJoin(held, id, chosen));
        dropSuggestion(now, id, stillCurrent);
        return circle;
      },
      dismissLocation: async (id: string) => {
        const now = session();
        const stillCurrent = currentRun();
        await api.dismissLocationJoin(now.token, id);
        dropSuggestion(now, id, stillCurrent);
      },
    }),
    [session, identityFor, upsert, writeThenCombine, write, currentRun, dropSuggestion],
  );

  useSyncedRefresh('circles', () => refresh(true), Boolean(token && playerId));

  const mySide = playerId !== null && side.forPlayer === playerId ? side : NO_SIDE;
  const absorbedIds = useMemo(() => absorbedIdsOf(mySide.combined), [mySide.combined]);
  const identity = token ? syncedIdentity(selected) : null;
  const value = useMemo<CirclesValue>(
    () => ({
      ready: list.ready,
      items: list.items,
      hasMore: list.hasMore,
      refreshing: list.refreshing,
      loadingMore: list.loadingMore,
      error: list.error,
      canWrite: identity !== null,
      defaultIdentityId: identity?.id ?? null,
      suggested: mySide.suggested,
      combined: mySide.combined,
      absorbedIds,
      refresh: list.refresh,
      loadMore: list.loadMore,
      clearError: list.clearError,
      ...actions,
    }),
    [list, identity, mySide, absorbedIds, actions],
  );
  return <CirclesContext.Provider value={value}>{children}</CirclesContext.Provider>;
}

// Presence: while one of the member's identities has it on, the device's position is reported and
// the people around are fetched. Reports and deletes leave one after the other, so switching off
// always has the last word at the service; answers for an earlier player or an earlier switching
// on are dropped.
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
import { ApiError, GENERIC_ERROR_KEY, errorForState } from '../foundation/transport';
import { useIdentity } from '../resonance/identity/IdentityProvider';
import * as api from './api';
import { takePositionFix, type FixOutcome } from './positionFix';
import {
  NO_POSITION_ERROR,
  isGranted,
  presenceOn,
  type LocationPermission,
  type PresenceState,
} from './presenceState';
import { PRESENCE_TASK, desktopBackgroundLocation, type BackgroundLocation } from './presenceTask';
import type { Coordinates, ReportReason } from './records';

export interface PresenceValue extends PresenceState {
  enable(identityId: string): Promise<boolean>; // true once presence is on
  disable(identityId: string): Promise<void>;
  reportNow(reason?: ReportReason): Promise<void>;
  refreshNearby(): Promise<void>;
}

type Stored = Omit<PresenceState, 'enabledIdentity'>;

// `run` changes with the player; `switching` also whenever presence is switched off.
interface Moment {
  run: number;
  switching: number;
}

const PresenceContext = createContext<PresenceValue | null>(null);

export function usePresence(): PresenceValue {
  const value = useContext(PresenceContext);
  if (!value) throw new Error('usePresence must be used inside PresenceProvider');
  return value;
}

// For shared pieces (the tab shell's feeds) that also draw where the store is not mounted.
export function useOptionalPresence(): PresenceValue | null {
  return useContext(PresenceContext);
}

function fresh(geolocation: Geolocation | undefined): Stored {
  return {
    permission: geolocation ? 'foreground' : 'unsupported',
    collecting: false,
    lastReport: null,
    nearby: [],
    nearbyActive: false,
    refreshing: false,
    error: null,
  };
}

// A plain error's own message; for the service, its sentence or the key of its kind.
function switchingError(error: unknown): string {
  if (error instanceof ApiError) return errorForState(error);
  return error instanceof Error && error.message ? error.message : GENERIC_ERROR_KEY;
}

export function PresenceProvider({
  children,
  geolocation = globalThis.navigator?.geolocation,
  background = desktopBackgroundLocation,
}: {
  children: ReactNode;
  geolocation?: Geolocation;
  background?: BackgroundLocation;
}) {
  const { token, playerId } = useAuth();
  const { identities, setProximity } = useIdentity();
  const enabledIdentity = presenceOn(identities);

  const [state, setState] = useState<Stored>(() => fresh(geolocation));
  const [stateFor, setStateFor] = useState(playerId);
  if (stateFor !== playerId) {
    setStateFor(playerId);
    setState(fresh(geolocation));
  }

  const live = useRef({
    token,
    playerId,
    identities,
    on: enabledIdentity !== null,
    run: 0,
    switching: 0,
  });
  const started = useRef(false);
  const refreshes = useRef(0);
  const chain = useRef<Promise<void>>(Promise.resolve());

  useEffect(() => {
    const now = live.current;
    if (now.playerId !== playerId) {
      now.run += 1;
      now.switching += 1;
      started.current = false;
      refreshes.current = 0;
    }
    now.token = token;
    now.playerId = playerId;
  }, [token, playerId]);

  useEffect(() => {
    live.current.identities = identities;
    live.current.on = presenceOn(identities) !== null;
  }, [identities]);

  const moment = useCallback((): Moment => {
    const { run, switching } = live.current;
    return { run, switching };
  }, []);
  const sameRun = useCallback((at: Moment) => live.current.run === at.run, []);
  const stillOn = useCallback(
    (at: Moment) =>
      sameRun(at) &&
      live.current.switching === at.switching &&
      live.current.on &&
      !!live.current.token,
    [sameRun],
  );
  const update = useCallback(
    (at: Moment, change: Partial<Stored> | ((current: Stored) => Partial<Stored>)) => {
      if (!sameRun(at)) return;
      setState((current) => ({
        ...current,
        ...(typeof change === 'function' ? change(current) : change),
      }));
    },
    [sameRun],
  );

  const enqueue = useCallback((task: () => Promise<void>) => {
    const next = chain.current.then(task);
    chain.current = next.catch(() => {});
    return next;
  }, []);

  // What a fix says about the permission; a refusal lets the automatic start run again later.
  const noteFix = useCallback(
    (at: Moment, outcome: FixOutcome) => {
      if (!sameRun(at)) return;
      if (outcome.kind === 'fix') {
        update(at, (current) => ({
          permission:
            current.permission === 'always' ? 'always' : ('foreground' as LocationPermission),
        }));
      } else if (outcome.kind === 'denied' || outcome.kind === 'unsupported') {
        started.current = false;
        update(at, { permission: outcome.kind });
      }
    },
    [sameRun, update],
  );

  // Checked again when its turn comes: switching off during the fix or behind it in line wins.
  const sendReport = useCallback(
    (at: Moment, fix: Coordinates, reason: ReportReason) =>
      enqueue(async () => {
        if (!stillOn(at)) return;
        try {
          const answer = await api.reportPresence(live.current.token!, {
            ...fix,
            source: 'Web',
            reason,
          });
          update(at, { lastReport: answer, error: null });
        } catch (error) {
          update(at, { error: errorForState(error) });
        }
      }),
    [enqueue, stillOn, update],
  );

  const reportNow = useCallback(
    async (reason: ReportReason = 'manual') => {
      if (!live.current.token || !live.current.on) return;
      const at = moment();
      const outcome = await takePositionFix(geolocation);
      noteFix(at, outcome);
      if (outcome.kind === 'fix') await sendReport(at, outcome.fix, reason);
      else if (outcome.kind === 'none' && stillOn(at)) update(at, { error: NO_POSITION_ERROR });
    },
    [geolocation, moment, noteFix, sendReport, stillOn, update],
  );

  const refreshNearby = useCallback(async () => {
    const { token: now } = live.current;
    if (!now) return;
    const at = moment();
    refreshes.current += 1;
    update(at, { refreshing: true });
    try {
      const answer = await api.fetchNearby(now);
      if (live.current.switching !== at.switching) return;
      update(at, (current) => ({
        nearby: answer.items,
        nearbyActive: answer.active,
        error: current.error === NO_POSITION_ERROR ? current.error : null,
      }));
    } catch (error) {
      update(at, { error: errorForState(error) });
    } finally {
      if (sameRun(at)) {
        refreshes.current -= 1;
        update(at, { refreshing: refreshes.current > 0 });
      }
    }
  }, [moment, sameRun, update]);

  const startCollecting = useCallback(
    async (at: Moment) => {
      const collecting = await background.start(PRESENCE_TASK).catch(() => false);
      update(at, { collecting });
    },
    [background, update],
  );

  // Taking a fix is how the engine asks for permission; the same fix then makes the first report.
  const enable = useCallback(
    async (identityId: string) => {
      const asked = moment();
      update(asked, { error: null });
      const outcome = await takePositionFix(geolocation);
      noteFix(asked, outcome);
      if (!sameRun(asked) || outcome.kind === 'denied' || outcome.kind === 'unsupported')
        return false;
      try {
        await setProximity(identityId, true);
      } catch (error) {
        update(asked, { error: switchingError(error) });
        return false;
      }
      if (!sameRun(asked)) return false;
      live.current.on = true;
      started.current = true;
      const at = moment();
      await startCollecting(at);
      if (outcome.kind === 'fix') await sendReport(at, outcome.fix, 'open');
      else update(at, { error: NO_POSITION_ERROR });
      await refreshNearby();
      return true;
    },
    [
      geolocation,
      moment,
      noteFix,
      sameRun,
      setProximity,
      update,
      startCollecting,
      sendReport,
      refreshNearby,
    ],
  );

  const disable = useCallback(
    async (identityId: string) => {
      const at = moment();
      const now = live.current;
      const last = !now.identities.some((i) => i.id !== identityId && i.proximityEnabled);
      const { token: tokenNow } = now;
      // Fixes and reports already under way must not outlive this.
      if (last) {
        now.switching += 1;
        now.on = false;
      }
      try {
        await setProximity(identityId, false);
      } catch (error) {
        if (last) now.on = presenceOn(now.identities) !== null;
        update(at, { error: switchingError(error) });
        return;
      }
      if (!last) return;
      await background.stop(PRESENCE_TASK).catch(() => {});
      update(at, (current) => ({
        collecting: false,
        nearby: [],
        nearbyActive: false,
        error: current.error === NO_POSITION_ERROR ? null : current.error,
      }));
      if (tokenNow) await enqueue(() => api.deletePresence(tokenNow).catch(() => {}));
    },
    [moment, setProximity, update, background, enqueue],
  );

  // Once per signed-in run, as soon as there is someone to report for and permission to do so; the
  // player is among the causes so that a new player's run starts even when all else stays the same.
  const ready = Boolean(token && playerId && enabledIdentity && isGranted(state.permission));
  const always = state.permission === 'always';
  useEffect(() => {
    if (!ready || started.current) return;
    started.current = true;
    const at = moment();
    void (async () => {
      if (always) await startCollecting(at);
      await reportNow('open');
      await refreshNearby();
    })();
  }, [ready, always, playerId, moment, startCollecting, reportNow, refreshNearby]);

  const value = useMemo<PresenceValue>(
    () => ({ ...state, enabledIdentity, enable, disable, reportNow, refreshNearby }),
    [state, enabledIdentity, enable, disable, reportNow, refreshNearby],
  );
  return <PresenceContext.Provider value={value}>{children}</PresenceContext.Provider>;
}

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
import { PresenceRun, type Moment } from './presenceRun';
import type { Coordinates, ReportReason } from './records';

export interface PresenceValue extends PresenceState {
  enable(identityId: string): Promise<boolean>; // true once presence is on
  disable(identityId: string): Promise<void>;
  reportNow(reason?: ReportReason): Promise<void>;
  refreshNearby(): Promise<void>;
}

type Stored = Omit<PresenceState, 'enabledIdentity'>;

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

  const [live] = useState(() => new PresenceRun());
  const started = useRef(false);
  const refreshes = useRef(0);

  useEffect(() => {
    if (live.follow(token, playerId)) {
      started.current = false;
      refreshes.current = 0;
    }
  }, [live, token, playerId]);

  useEffect(() => live.noteIdentities(identities), [live, identities]);

  const update = useCallback(
    (at: Moment, change: Partial<Stored> | ((current: Stored) => Partial<Stored>)) => {
      if (!live.sameRun(at)) return;
      setState((current) => ({
        ...current,
        ...(typeof change === 'function' ? change(current) : change),
      }));
    },
    [live],
  );

  // What a fix says about the permission; a refusal lets the automatic start run again later.
  const noteFix = useCallback(
    (at: Moment, outcome: FixOutcome) => {
      if (!live.sameRun(at)) return;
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
    [live, update],
  );

  // Checked again when its turn comes: switching off during the fix or behind it in line wins.
  const sendReport = useCallback(
    (at: Moment, fix: Coordinates, reason: ReportReason) =>
      live.enqueue(async () => {
        if (!live.stillOn(at)) return;
        try {
          const answer = await api.reportPresence(live.token!, {
            ...fix,
            source: 'Web',
            reason,
          });
          update(at, { lastReport: answer, error: null });
        } catch (error) {
          update(at, { error: errorForState(error) });
        }
      }),
    [live, update],
  );

  const reportNow = useCallback(
    async (reason: ReportReason = 'manual') => {
      if (!live.token || !live.on) return;
      const at = live.moment();
      const outcome = await takePositionFix(geolocation);
      noteFix(at, outcome);
      if (outcome.kind === 'fix') await sendReport(at, outcome.fix, reason);
      else if (outcome.kind === 'none' && live.stillOn(at))
        update(at, { error: NO_POSITION_ERROR });
    },
    [live, geolocation, noteFix, sendReport, update],
  );

  const refreshNearby = useCallback(async () => {
    const { token: now } = live;
    if (!now) return;
    const at = live.moment();
    refreshes.current += 1;
    update(at, { refreshing: true });
    try {
      const answer = await api.fetchNearby(now);
      if (!live.sameSwitching(at)) return;
      update(at, (current) => ({
        nearby: answer.items,
        nearbyActive: answer.active,
        error: current.error === NO_POSITION_ERROR ? current.error : null,
      }));
    } catch (error) {
      update(at, { error: errorForState(error) });
    } finally {
      if (live.sameRun(at)) {
        refreshes.current -= 1;
        update(at, { refreshing: refreshes.current > 0 });
      }
    }
  }, [live, update]);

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
      const asked = live.moment();
      update(asked, { error: null });
      const outcome = await takePositionFix(geolocation);
      noteFix(asked, outcome);
      if (!live.sameRun(asked) || outcome.kind === 'denied' || outcome.kind === 'unsupported')
        return false;
      try {
        await setProximity(identityId, true);
      } catch (error) {
        update(asked, { error: switchingError(error) });
        return false;
      }
      if (!live.sameRun(asked)) return false;
      live.switchOn();
      started.current = true;
      const at = live.moment();
      await startCollecting(at);
      if (outcome.kind === 'fix') await sendReport(at, outcome.fix, 'open');
      else update(at, { error: NO_POSITION_ERROR });
      await refreshNearby();
      return true;
    },
    [geolocation, live, noteFix, setProximity, update, startCollecting, sendReport, refreshNearby],
  );

  const disable = useCallback(
    async (identityId: string) => {
      const at = live.moment();
      const last = live.isLast(identityId);
      const { token: tokenNow } = live;
      // Fixes and reports already under way must not outlive this.
      if (last) live.switchOff();
      try {
        await setProximity(identityId, false);
      } catch (error) {
        if (last) live.noteIdentities(live.identities); // still on at the service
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
      if (tokenNow) await live.enqueue(() => api.deletePresence(tokenNow).catch(() => {}));
    },
    [live, setProximity, update, background],
  );

  // Once per signed-in run, as soon as there is someone to report for and permission to do so; the
  // player is among the causes so that a new player's run starts even when all else stays the same.
  const ready = Boolean(token && playerId && enabledIdentity && isGranted(state.permission));
  const always = state.permission === 'always';
  useEffect(() => {
    if (!ready || started.current) return;
    started.current = true;
    const at = live.moment();
    void (async () => {
      if (always) await startCollecting(at);
      await reportNow('open');
      await refreshNearby();
    })();
  }, [ready, always, playerId, live, startCollecting, reportNow, refreshNearby]);

  const value = useMemo<PresenceValue>(
    () => ({ ...state, enabledIdentity, enable, disable, reportNow, refreshNearby }),
    [state, enabledIdentity, enable, disable, reportNow, refreshNearby],
  );
  return <PresenceContext.Provider value={value}>{children}</PresenceContext.Provider>;
}

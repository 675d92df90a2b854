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
import { noteBackendBuild } from '../gates/compatibility';
import { useTranslation } from '../i18n/I18nProvider';
import { reconcileBond, setBondReporter } from '../organism/valence';
import { takeAdoptedSession } from '../session/adoptedSession';
import { useAuth } from '../session/AuthProvider';
import { describeDevice } from '../session/deviceDescription';
import { getOrCreateDeviceId } from '../session/deviceId';
import { closeSession, heartbeatSession, openSession, reportBond } from './api';

export const HEARTBEAT_MS = 60000;

interface AppSessionValue {
  sessionId: string | null;
}

const AppSessionContext = createContext<AppSessionValue | null>(null);

interface Current {
  id: string;
  token: string;
}

function deviceIdOrNull(): string | null {
  try {
    return getOrCreateDeviceId();
  } catch {
    return null;
  }
}

// The service's record of one stretch of use: open while signed in and the page shows, kept alive
// by a heartbeat, closed when the page hides or the member signs out.
export function SessionProvider({ children }: { children: ReactNode }) {
  const { status, token } = useAuth();
  const { locale } = useTranslation();
  const [sessionId, setSessionId] = useState<string | null>(null);
  const current = useRef<Current | null>(null);
  const latest = useRef({ token, locale });
  const opening = useRef<Promise<void> | null>(null);
  // Counts closings, so that an opening answered after one is known to be stale.
  const generation = useRef(0);
  const reopenWanted = useRef(false);
  const openAgain = useRef<() => void>(() => undefined);

  useEffect(() => {
    latest.current = { token, locale };
  });

  const publish = useCallback((next: Current | null) => {
    current.current = next;
    setSessionId(next?.id ?? null);
  }, []);

  const open = useCallback(() => {
    const { token: openingToken, locale: openingLocale } = latest.current;
    if (!openingToken) return;
    if (opening.current) {
      // Acted on only when the opening in flight turns out to be for a closed stretch.
      reopenWanted.current = true;
      return;
    }
    const adopted = takeAdoptedSession();
    if (adopted) {
      publish({ id: adopted, token: openingToken });
      return;
    }
    const startedIn = generation.current;
    const stale = () => generation.current !== startedIn || latest.current.token !== openingToken;
    reopenWanted.current = false;
    opening.current = (async () => {
      try {
        const { device, rawDevice, hardwareId, facts } = describeDevice();
        const record = await openSession(openingToken, {
          device,
          rawDevice,
          locale: openingLocale,
          installId: deviceIdOrNull(),
          hardwareId,
          facts,
        });
        // The page hid or the member signed out while the service was opening it.
        if (stale()) {
          closeSession(openingToken, record.id).catch(() => undefined);
          return;
        }
        publish({ id: record.id, token: openingToken });
        noteBackendBuild(record.backend);
        setBondReporter((value) => reportBond(openingToken, value));
        await reconcileBond(record.bond);
      } catch {
        // No session this time; the next sign-in or return to the page tries again.
      } finally {
        opening.current = null;
        const reopen = reopenWanted.current && stale();
        reopenWanted.current = false;
        if (reopen) openAgain.current();
      }
    })();
  }, [publish]);

  useEffect(() => {
    openAgain.current = open;
  }, [open]);

  const close = useCallback(() => {
    const ended = current.current;
    generation.current += 1;
    reopenWanted.current = false;
    publish(null);
    setBondReporter(null);
    if (ended) closeSession(ended.token, ended.id).catch(() => undefined);
  }, [publish]);

  // Follow the sign-in state, once it has settled for this turn of the event loop.
  useEffect(() => {
    const timer = setTimeout(() => {
      if (status === 'signedIn' && token) {
        if (current.current && current.current.token !== token) close();
        if (!current.current && document.visibilityState !== 'hidden') open();
      } else if (status === 'signedOut') {
        close();
      }
    }, 0);
    return () => clearTimeout(timer);
  }, [status, token, open, close]);

  useEffect(() => {
    let wasVisible = document.visibilityState !== 'hidden';
    const onVisibility = () => {
      const visible = document.visibilityState !== 'hidden';
      if (wasVisible && !visible) close();
      else if (!wasVisible && visible && latest.current.token) open();
      wasVisible = visible;
    };
    document.addEventListener('visibilitychange', onVisibility);
    return () => document.removeEventListener('visibilitychange', onVisibility);
  }, [open, close]);

  useEffect(() => {
    if (!sessionId) return;
    const timer = setInterval(() => {
      const live = current.current;
      if (!live || live.id !== sessionId || !latest.current.token) return;
      heartbeatSession(live.token, live.id).then(
        (alive) => {
          if (alive || current.current?.id !== live.id) return;
          publish(null);
          open();
        },
        () => undefined,
      );
    }, HEARTBEAT_MS);
    return () => clearInterval(timer);
  }, [sessionId, open, publish]);

  useEffect(() => () => setBondReporter(null), []);

  const value = useMemo(() => ({ sessionId }), [sessionId]);
  return <AppSessionContext.Provider value={value}>{children}</AppSessionContext.Provider>;
}

export function useAppSession(): AppSessionValue {
  const value = useContext(AppSessionContext);
  if (!value) throw new Error('useAppSession must be used inside <SessionProvider>');
  return value;
}

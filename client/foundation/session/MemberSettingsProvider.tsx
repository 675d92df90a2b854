import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useReducer,
  useRef,
  useState,
  type ReactNode,
} from 'react';
import { errorForState } from '../transport';
import { useAuth } from './AuthProvider';
import { fetchMemberSettings, saveMemberSettings } from './api';
import {
  MEMBER_SETTINGS_FALLBACK,
  changedMirror,
  confirmedMirror,
  planAtStart,
  readMirror,
  writeMirror,
  type MemberSettingName,
  type MemberSettings,
  type ServiceSettings,
  type SettingsMirror,
} from './memberSettingsMirror';

// The member's two service-side preferences, mirrored on the device so that they hold offline and
// at the next start before the service answers. The stored mirror is the one source of truth on
// the device: an answer is taken only while the mirror is still the one the call was made from.

export interface StartupRecord {
  openWithWelcomeScreen: boolean;
}

export interface MemberSettingsValue {
  settings: MemberSettings;
  loading: boolean;
  saving: boolean;
  error: string | null;
  startup: StartupRecord; // what the mirror said when this run began
  setMirrorLocalVideo(value: boolean): Promise<void>;
  setOpenWithWelcomeScreen(value: boolean): Promise<void>;
}

interface ServiceCopy {
  playerId: string;
  settings: MemberSettings;
}

const MemberSettingsContext = createContext<MemberSettingsValue | null>(null);

const mirrorIdentity = (mirror: SettingsMirror | null) =>
  mirror &&
  JSON.stringify([
    mirror.playerId,
    mirror.updatedAt,
    mirror.settings.mirrorLocalVideo,
    mirror.settings.openWithWelcomeScreen,
    mirror.chosen,
  ]);

const sameMirror = (a: SettingsMirror | null, b: SettingsMirror | null) =>
  mirrorIdentity(a) === mirrorIdentity(b);

export function MemberSettingsProvider({ children }: { children: ReactNode }) {
  const { status, playerId, token } = useAuth();
  const [startup] = useState<StartupRecord>(() => ({
    openWithWelcomeScreen: (readMirror()?.settings ?? MEMBER_SETTINGS_FALLBACK)
      .openWithWelcomeScreen,
  }));
  const [mirrorWrites, mirrorWritten] = useReducer((count: number) => count + 1, 0);
  const [fromService, setFromService] = useState<ServiceCopy | null>(null);
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const live = useRef({ mounted: false, playerId });

  useEffect(() => {
    live.current = { mounted: true, playerId };
    return () => {
      live.current = { mounted: false, playerId: null };
    };
  }, [playerId]);

  // `mirrorWrites` is the signal that the stored mirror changed.
  // eslint-disable-next-line react-hooks/exhaustive-deps
  const mirror = useMemo(() => readMirror(), [playerId, mirrorWrites]);
  const ownMirror = mirror?.playerId === playerId ? mirror : null;
  const serviceCopy = fromService?.playerId === playerId ? fromService.settings : null;

  const setMirror = useCallback((next: SettingsMirror) => {
    writeMirror(next);
    mirrorWritten();
  }, []);

  const take = useCallback(
    (forPlayer: string, madeFrom: SettingsMirror | null, answer: ServiceSettings) => {
      if (!live.current.mounted || live.current.playerId !== forPlayer) return;
      setFromService({ playerId: forPlayer, settings: answer.settings });
      if (sameMirror(readMirror(), madeFrom)) {
        setMirror(confirmedMirror(forPlayer, answer, madeFrom?.updatedAt ?? Date.now()));
      }
    },
    [setMirror],
  );

  useEffect(() => {
    if (status !== 'signedIn' || !token || !playerId) return;
    let current = true;
    void (async () => {
      try {
        const answer = await fetchMemberSettings(token);
        if (!current) return;
        const stored = readMirror();
        const plan = planAtStart(stored?.playerId === playerId ? stored : null, answer);
        if (plan.kind === 'take') return take(playerId, stored, answer);
        if (plan.kind === 'show') return setFromService({ playerId, settings: answer.settings });
        const saved = await saveMemberSettings(token, plan.change);
        if (current) take(playerId, stored, saved);
      } catch {
        // The mirror keeps its changes for the next start.
      }
    })();
    return () => {
      current = false;
    };
  }, [status, token, playerId, take]);

  const change = useCallback(
    async (name: MemberSettingName, value: boolean) => {
      if (!playerId) return;
      const base = ownMirror?.settings ?? serviceCopy ?? MEMBER_SETTINGS_FALLBACK;
      const next = changedMirror(playerId, base, ownMirror, name, value);
      setMirror(next);
      setError(null);
      if (!token) return;
      setSaving(true);
      try {
        take(playerId, next, await saveMemberSettings(token, { [name]: value }));
      } catch (failure) {
        if (live.current.mounted) setError(errorForState(failure));
      } finally {
        if (live.current.mounted) setSaving(false);
      }
    },
    [playerId, token, ownMirror, serviceCopy, setMirror, take],
  );

  const value = useMemo<MemberSettingsValue>(
    () => ({
      settings: ownMirror?.settings ?? serviceCopy ?? MEMBER_SETTINGS_FALLBACK,
      loading: status === 'signedIn' && !!token && !ownMirror && !serviceCopy,
      saving,
      error,
      startup,
      setMirrorLocalVideo: (next) => change('mirrorLocalVideo', next),
      setOpenWithWelcomeScreen: (next) => change('openWithWelcomeScreen', next),
    }),
    [ownMirror, serviceCopy, status, token, saving, error, startup, change],
  );
  return <MemberSettingsContext.Provider value={value}>{children}</MemberSettingsContext.Provider>;
}

export function useMemberSettings(): MemberSettingsValue {
  const value = useContext(MemberSettingsContext);
  if (!value) throw new Error('useMemberSettings must be used inside <MemberSettingsProvider>');
  return value;
}

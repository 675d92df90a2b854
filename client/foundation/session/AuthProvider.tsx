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
import { clearStanding } from '../gates/standing';
import type { SessionStatus } from '../navigation/accessGroups';
import {
  ApiError,
  GENERIC_ERROR_KEY,
  OFFLINE_DEMO,
  errorForState,
  offlinePlayerId,
} from '../transport';
import { setAdoptedSession } from './adoptedSession';
import { logInWithPassword, type LogInRequest } from './api';
import { saveClaimToken } from './claimToken';
import { getOrCreateDeviceId } from './deviceId';
import { completeRegistration, type PendingRegistration, type RegisterInput } from './registration';
import { restoreSession, type RestoredSession } from './restoreSession';
import { clearSession, saveSession } from './session';

// Who the member is on this device: restored at start, changed by registering, logging in,
// adopting a session another flow obtained, and signing out.

export interface LogInInput {
  identifier: string;
  password: string;
  twoFactorCode?: string;
  twoFactorChannel?: LogInRequest['twoFactorChannel'];
}

export interface LogInOutcome {
  ok: boolean;
  error?: string;
  requiresTwoFactor?: boolean;
  twoFactorMethod?: string;
  twoFactorMethods?: string[];
  twoFactorSentTo?: string | null;
  twoFactorPhone?: string | null;
}

export interface AdoptedAccount {
  uniquePlayerId?: string | null;
  token?: string | null;
  nickname?: string | null;
  gameSessionId?: string | null;
  claimToken?: string | null;
}

interface SessionState {
  status: SessionStatus;
  startedSignedIn: boolean;
  playerId: string | null;
  nickname: string | null;
  imageUrl: string | null;
  token: string | null;
  error: string | null;
}

export interface AuthValue extends SessionState {
  register(input: RegisterInput): Promise<boolean>;
  logIn(input: LogInInput): Promise<LogInOutcome>;
  adoptAccount(account: AdoptedAccount): Promise<boolean>;
  signOut(): Promise<void>;
  clearError(): void;
}

const SIGNED_OUT: SessionState = {
  status: 'signedOut',
  startedSignedIn: false,
  playerId: null,
  nickname: null,
  imageUrl: null,
  token: null,
  error: null,
};

const signedIn = (session: RestoredSession, startedSignedIn = false): SessionState => ({
  status: 'signedIn',
  startedSignedIn,
  playerId: session.playerId,
  nickname: session.nickname,
  imageUrl: session.imageUrl,
  token: session.token,
  error: null,
});

const AuthContext = createContext<AuthValue | null>(null);

export function AuthProvider({ children }: { children: ReactNode }) {
  const [state, setState] = useState<SessionState>({ ...SIGNED_OUT, status: 'loading' });
  // Every operation takes a number; only the newest may publish, and only while mounted.
  const attempts = useRef(0);
  const mounted = useRef(false);
  const pendingRegistration = useRef<{ pending: PendingRegistration | null }>({ pending: null });

  const begin = useCallback(() => ++attempts.current, []);
  const isCurrent = useCallback(
    (attempt: number) => mounted.current && attempts.current === attempt,
    [],
  );
  const publish = useCallback(
    (attempt: number, next: (previous: SessionState) => SessionState) => {
      if (isCurrent(attempt)) setState(next);
    },
    [isCurrent],
  );

  useEffect(() => {
    mounted.current = true;
    const attempt = begin();
    const known = (session: RestoredSession) =>
      publish(attempt, (previous) => ({ ...previous, ...signedIn(session), status: 'loading' }));
    restoreSession(known).then(
      (session) => publish(attempt, () => (session ? signedIn(session, true) : SIGNED_OUT)),
      () => publish(attempt, () => SIGNED_OUT),
    );
    return () => {
      mounted.current = false;
    };
  }, [begin, publish]);

  const register = useCallback(
    async (input: RegisterInput) => {
      const attempt = begin();
      publish(attempt, (previous) => ({ ...previous, error: null }));
      try {
        const session = OFFLINE_DEMO
          ? await saveDemoSession(input.nickname.trim(), input.imageUrl)
          : await completeRegistration(input, pendingRegistration.current, () =>
              isCurrent(attempt),
            );
        if (!session || !isCurrent(attempt)) return false;
        setState(signedIn(session));
        return true;
      } catch (error) {
        const key = error instanceof ApiError ? error.translationKey : GENERIC_ERROR_KEY;
        publish(attempt, (previous) => ({ ...previous, error: key }));
        return false;
      }
    },
    [begin, isCurrent, publish],
  );

  const logIn = useCallback(
    async (input: LogInInput): Promise<LogInOutcome> => {
      const attempt = begin();
      publish(attempt, (previous) => ({ ...previous, error: null }));
      try {
        if (OFFLINE_DEMO) {
          const session = await saveDemoSession(null, null);
          if (!isCurrent(attempt)) return { ok: false };
          setState(signedIn(session));
          return { ok: true };
        }
        const answer = await logInWithPassword({
          email: input.identifier,
          password: input.password,
          twoFactorCode: input.twoFactorCode,
          twoFactorChannel: input.twoFactorChannel,
          deviceId: deviceIdOrNothing(),
        });
        if (answer.requiresTwoFactor) {
          const method = answer.twoFactorMethod ?? 'authenticator';
          return {
            ok: false,
            requiresTwoFactor: true,
            twoFactorMethod: method,
            twoFactorMethods: answer.twoFactorMethods ?? [method],
            twoFactorSentTo: answer.twoFactorSentTo ?? null,
            twoFactorPhone: answer.twoFactorPhone ?? null,
          };
        }
        if (!answer.uniquePlayerId || !answer.token) return { ok: false, error: 'errors.noPlayer' };
        if (!isCurrent(attempt)) return { ok: false };
        const session = {
          playerId: answer.uniquePlayerId,
          token: answer.token,
          nickname: answer.nickname || null,
          imageUrl: null,
        };
        await saveSession(session);
        if (!isCurrent(attempt)) return { ok: false };
        setState(signedIn(session));
        return { ok: true };
      } catch (error) {
        const message = errorForState(error);
        publish(attempt, (previous) => ({ ...previous, error: message }));
        return { ok: false, error: message };
      }
    },
    [begin, isCurrent, publish],
  );

  const adoptAccount = useCallback(
    async (account: AdoptedAccount) => {
      const { uniquePlayerId, token, nickname, gameSessionId, claimToken } = account;
      if (!uniquePlayerId || !token) return false;
      const attempt = begin();
      try {
        await clearSession();
        setAdoptedSession(gameSessionId);
        if (claimToken) await saveClaimToken(claimToken);
        const session = {
          playerId: uniquePlayerId,
          token,
          nickname: nickname || null,
          imageUrl: null,
        };
        await saveSession(session);
        if (!isCurrent(attempt)) return false;
        setState(signedIn(session));
        return true;
      } catch {
        publish(attempt, (previous) => ({ ...previous, error: GENERIC_ERROR_KEY }));
        return false;
      }
    },
    [begin, isCurrent, publish],
  );

  // Signed out here even when a key could not be removed from the credential store; that failure
  // still reaches the caller.
  const signOut = useCallback(async () => {
    const attempt = begin();
    try {
      await clearSession();
    } finally {
      clearStanding();
      publish(attempt, () => SIGNED_OUT);
    }
  }, [begin, publish]);

  const clearError = useCallback(() => setState((previous) => ({ ...previous, error: null })), []);

  const value = useMemo<AuthValue>(
    () => ({ ...state, register, logIn, adoptAccount, signOut, clearError }),
    [state, register, logIn, adoptAccount, signOut, clearError],
  );
  return <AuthContext.Provider value={value}>{children}</AuthContext.Provider>;
}

export function useAuth(): AuthValue {
  const value = useContext(AuthContext);
  if (!value) throw new Error('useAuth must be used inside <AuthProvider>');
  return value;
}

// The server-less demo build signs in under a made-up player id, without a token.
async function saveDemoSession(nickname: string | null, imageUrl: string | null | undefined) {
  const session = {
    playerId: offlinePlayerId(),
    token: null,
    nickname,
    imageUrl: imageUrl || null,
  };
  await saveSession(session);
  return session;
}

function deviceIdOrNothing(): string | undefined {
  try {
    return getOrCreateDeviceId();
  } catch {
    return undefined;
  }
}

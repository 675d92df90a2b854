import { createContext, useCallback, useContext, useMemo, useState, type ReactNode } from 'react';
import type { SessionStatus } from '../navigation/accessGroups';

// Stand-in for the sign-in session until members can really register and log in: it only
// remembers on this device whether someone is signed in, so the navigator's guards can be used.
// It talks to no service and holds no token.

export interface AuthValue {
  status: SessionStatus;
  playerId: string | null;
  nickname: string | null;
  token: string | null;
  signOut: () => Promise<void>;
}

export const STAND_IN_SESSION_KEY = 'ks.standin.signedIn';

const AuthContext = createContext<AuthValue | null>(null);

function storedStatus(): SessionStatus {
  try {
    return localStorage.getItem(STAND_IN_SESSION_KEY) === 'yes' ? 'signedIn' : 'signedOut';
  } catch {
    return 'signedOut';
  }
}

export function AuthProvider({
  children,
  initialStatus,
}: {
  children: ReactNode;
  initialStatus?: SessionStatus;
}) {
  const [status, setStatus] = useState<SessionStatus>(() => initialStatus ?? storedStatus());
  const signOut = useCallback(async () => {
    try {
      localStorage.removeItem(STAND_IN_SESSION_KEY);
    } catch {
      // Nothing stored means nothing to forget.
    }
    setStatus('signedOut');
  }, []);
  const value = useMemo<AuthValue>(
    () => ({ status, playerId: null, nickname: null, token: null, signOut }),
    [status, signOut],
  );
  return <AuthContext.Provider value={value}>{children}</AuthContext.Provider>;
}

export function useAuth(): AuthValue {
  const value = useContext(AuthContext);
  if (!value) throw new Error('useAuth must be used inside <AuthProvider>');
  return value;
}

import { createContext, useContext, useMemo, useState, type ReactNode } from 'react';
import { useAuth } from './AuthProvider';

// Whether a signed-in member first sees the welcome screen. Until the member settings exist the
// switch starts off, and the startup record counts as known at once.

export interface StartupWelcomeValue {
  showWelcome: boolean;
  startupKnown: boolean;
  dismiss: () => void;
  show: () => void;
}

const StartupWelcomeContext = createContext<StartupWelcomeValue | null>(null);

export function StartupWelcomeProvider({
  children,
  initiallyShowing = false,
}: {
  children: ReactNode;
  initiallyShowing?: boolean;
}) {
  const { status } = useAuth();
  const [wanted, setWanted] = useState(initiallyShowing);
  const value = useMemo<StartupWelcomeValue>(
    () => ({
      showWelcome: status === 'signedIn' && wanted,
      startupKnown: true,
      dismiss: () => setWanted(false),
      show: () => setWanted(true),
    }),
    [status, wanted],
  );
  return <StartupWelcomeContext.Provider value={value}>{children}</StartupWelcomeContext.Provider>;
}

export function useStartupWelcome(): StartupWelcomeValue {
  const value = useContext(StartupWelcomeContext);
  if (!value) throw new Error('useStartupWelcome must be used inside <StartupWelcomeProvider>');
  return value;
}

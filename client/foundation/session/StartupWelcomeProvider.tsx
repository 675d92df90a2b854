import { createContext, useContext, useMemo, useState, type ReactNode } from 'react';
import { useAuth } from './AuthProvider';
import { useMemberSettings } from './MemberSettingsProvider';

// Whether a signed-in member first sees the welcome screen: at a start with a stored session when
// the member wants it, or whenever show() asked for it in this run.

export interface StartupWelcomeValue {
  showWelcome: boolean;
  dismiss: () => void;
  show: () => void;
}

const StartupWelcomeContext = createContext<StartupWelcomeValue | null>(null);

export function StartupWelcomeProvider({ children }: { children: ReactNode }) {
  const { status, startedSignedIn } = useAuth();
  const { startup } = useMemberSettings();
  const [chosen, setChosen] = useState<boolean | null>(null);
  const value = useMemo<StartupWelcomeValue>(
    () => ({
      showWelcome:
        status === 'signedIn' && (chosen ?? (startedSignedIn && startup.openWithWelcomeScreen)),
      dismiss: () => setChosen(false),
      show: () => setChosen(true),
    }),
    [status, startedSignedIn, startup, chosen],
  );
  return <StartupWelcomeContext.Provider value={value}>{children}</StartupWelcomeContext.Provider>;
}

export function useStartupWelcome(): StartupWelcomeValue {
  const value = useContext(StartupWelcomeContext);
  if (!value) throw new Error('useStartupWelcome must be used inside <StartupWelcomeProvider>');
  return value;
}

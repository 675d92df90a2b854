import { createContext, useContext, useMemo, useState, type ReactNode } from 'react';

// The email typed in the first log-in step, for the second; in memory only.

interface LogInDraft {
  identifier: string;
  setIdentifier: (identifier: string) => void;
}

const LogInDraftContext = createContext<LogInDraft | null>(null);

export function LogInDraftProvider({ children }: { children: ReactNode }) {
  const [identifier, setIdentifier] = useState('');
  const value = useMemo(() => ({ identifier, setIdentifier }), [identifier]);
  return <LogInDraftContext.Provider value={value}>{children}</LogInDraftContext.Provider>;
}

export function useLogInDraft(): LogInDraft {
  const value = useContext(LogInDraftContext);
  if (!value) throw new Error('useLogInDraft must be used inside <LogInDraftProvider>');
  return value;
}

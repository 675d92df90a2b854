import { createContext, useContext, useMemo, useState, type ReactNode } from 'react';
import { isDesktopShell } from '../../shell';

// The proof of a verified email sign-up, kept in memory only for as long as the onboarding stack
// lives: the password leaves the device only with the claim that registration sends.

export interface SignupProof {
  email: string;
  ticket: string;
  password: string;
}

interface SignupDraft {
  proof: SignupProof | null;
  setProof: (proof: SignupProof | null) => void;
}

/** Outside the desktop host a newcomer proves an email address before choosing a nickname. */
export const needsVerifiedSignup = () => !isDesktopShell();

const SignupDraftContext = createContext<SignupDraft | null>(null);

export function SignupDraftProvider({ children }: { children: ReactNode }) {
  const [proof, setProof] = useState<SignupProof | null>(null);
  const value = useMemo(() => ({ proof, setProof }), [proof]);
  return <SignupDraftContext.Provider value={value}>{children}</SignupDraftContext.Provider>;
}

export function useSignupDraft(): SignupDraft {
  const value = useContext(SignupDraftContext);
  if (!value) throw new Error('useSignupDraft must be used inside <SignupDraftProvider>');
  return value;
}

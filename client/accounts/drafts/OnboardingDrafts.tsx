import type { ReactNode } from 'react';
import { LogInDraftProvider } from './LogInDraftProvider';
import { SignupDraftProvider } from './SignupDraftProvider';

// Both drafts live exactly as long as the onboarding stack: signing in leaves it and drops them.
export function OnboardingDrafts({ children }: { children: ReactNode }) {
  return (
    <SignupDraftProvider>
      <LogInDraftProvider>{children}</LogInDraftProvider>
    </SignupDraftProvider>
  );
}

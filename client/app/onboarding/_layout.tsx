import { Outlet } from 'react-router';
import { OnboardingDrafts } from '../../accounts/drafts/OnboardingDrafts';

// The onboarding stack, entered at its welcome screen; its drafts live as long as it does.
export default function OnboardingStack() {
  return (
    <OnboardingDrafts>
      <Outlet />
    </OnboardingDrafts>
  );
}

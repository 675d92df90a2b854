import { Outlet } from 'react-router';

// The onboarding stack, entered at its welcome screen.
export default function OnboardingStack() {
  return <Outlet />;
}

import type { ReactNode } from 'react';
import { useIdentity } from '../../resonance/identity/IdentityProvider';
import { Gates } from './Gates';

// The gates as the client shows them over its navigator, with the member-facing log-out.
export function NavigatorGates({ children }: { children: ReactNode }) {
  const { logOut } = useIdentity();
  return <Gates logOut={logOut}>{children}</Gates>;
}

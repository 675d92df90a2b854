import type { ReactNode } from 'react';
import { useAuth } from '../session/AuthProvider';
import { Gates } from './Gates';

// The gates as the client shows them over its navigator, with the member-facing log-out.
export function NavigatorGates({ children }: { children: ReactNode }) {
  const { signOut } = useAuth();
  return <Gates logOut={signOut}>{children}</Gates>;
}

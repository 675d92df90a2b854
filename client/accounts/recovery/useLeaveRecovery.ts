import { useNavigate } from 'react-router';
import { useAuth } from '../../foundation/session/AuthProvider';

// Where "Log in" and back lead from recovery: home when signed in, else the log-in screen.
export function useLeaveRecovery() {
  const navigate = useNavigate();
  const { status } = useAuth();
  const target = status === 'signedIn' ? '/' : '/onboarding/log-in';
  return { leave: () => void navigate(target, { replace: true }) };
}

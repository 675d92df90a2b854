import { Navigate } from 'react-router';

// A join address without a token has nothing to join.
export default function JoinWithoutToken() {
  return <Navigate to="/" replace />;
}

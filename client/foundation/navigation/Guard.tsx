import { createContext, useContext, type ReactNode } from 'react';
import { Navigate } from 'react-router';
import { FIRST_SCREEN, isAllowed, type AccessGroup, type ActiveGroup } from './accessGroups';

export const ActiveGroupContext = createContext<ActiveGroup>('signedOut');

const FADING_FILES = new Set(['dev/sign-in', 'auth/callback']);

// A screen exists only while its group's guard holds; otherwise the open group's first screen shows.
export function Guard({
  group,
  file,
  children,
}: {
  group: AccessGroup;
  file: string;
  children: ReactNode;
}) {
  const active = useContext(ActiveGroupContext);
  if (!isAllowed(group, active)) return <Navigate to={FIRST_SCREEN[active]} replace />;
  const fades = group === 'signedOut' || group === 'welcome' || FADING_FILES.has(file);
  return fades ? <div className="ks-fade-in">{children}</div> : <>{children}</>;
}

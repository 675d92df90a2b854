import { useEffect, useState, type ReactNode } from 'react';
import { useAuth } from '../session/AuthProvider';
import { Colors } from '../theme/tokens';

// Shows only the plain ground until the fonts and the session status are known, so the first
// screen never appears in the wrong fonts or for the wrong access group. The member settings'
// startup record needs no wait: it is read from the device before the first render.
export function StartupGate({ fonts, children }: { fonts: Promise<void>; children: ReactNode }) {
  const fontsSettled = useSettled(fonts);
  const { status } = useAuth();
  if (!fontsSettled || status === 'loading') {
    return (
      <div data-testid="startup-ground" style={{ height: '100%', background: Colors.background }} />
    );
  }
  return <>{children}</>;
}

function useSettled(promise: Promise<unknown>): boolean {
  const [settled, setSettled] = useState(false);
  useEffect(() => {
    let live = true;
    const done = () => live && setSettled(true);
    promise.then(done, done);
    return () => {
      live = false;
    };
  }, [promise]);
  return settled;
}

import type { ReactNode } from 'react';
import { useAuth } from '../../foundation/session/AuthProvider';
import { Spinner } from '../../foundation/theme/Spinner';
import { Colors } from '../../foundation/theme/tokens';
import { ConnectionFrame } from '../../connections/ConnectionFrame';
import { useLoaded } from '../../connections/useLoaded';
import { ErrorLine } from '../terms/ErrorLine';
import { fetchResonance } from './api';
import type { Resonance } from './records';

interface LoadedProps {
  id: string;
  title: string;
  fallbackHref: string;
  children(resonance: Resonance, replace: (resonance: Resonance) => void): ReactNode;
}

// A resonance screen's frame around the record, loaded each time the screen gains focus: a
// spinner until it arrives, or the load's error line in its place.
export function LoadedResonance({ id, title, fallbackHref, children }: LoadedProps) {
  const { token } = useAuth();
  const loaded = useLoaded(() => fetchResonance(token ?? '', id));
  return (
    <ConnectionFrame title={title} fallbackHref={fallbackHref}>
      {loaded.data ? (
        children(loaded.data, loaded.replace)
      ) : loaded.error ? (
        <ErrorLine line={loaded.error} />
      ) : (
        <Spinner color={Colors.textSecondary} />
      )}
    </ConnectionFrame>
  );
}

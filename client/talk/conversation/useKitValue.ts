import { useCallback, useRef, useSyncExternalStore } from 'react';
import type { Unsubscribe } from '../kit';

interface Subscribable {
  subscribe(listener: () => void): Unsubscribe;
}

// Reads a kit object's changing fields into React. Kit objects mutate in place and announce each
// change, so a counter stands in for a snapshot and the fields are read after it moves.
export function useKitValue<S extends Subscribable | null, T>(
  source: S,
  read: (source: S) => T,
): T {
  const version = useRef(0);
  const subscribe = useCallback(
    (listener: () => void) =>
      source
        ? source.subscribe(() => {
            version.current += 1;
            listener();
          })
        : () => {},
    [source],
  );
  useSyncExternalStore(subscribe, () => version.current);
  return read(source);
}

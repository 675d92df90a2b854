import { useEffect, useState, useSyncExternalStore } from 'react';
import { restArousal, tickArousal } from './arousal';
import { isBeating, startHeartbeat, stopHeartbeat } from './heartbeat';
import { BOND_LOW, getValence, loadStoredValence, onValenceChange, saveValence } from './valence';

const TICK_MS = 50;
const SAVE_EVERY_MS = 10000;

const pageVisible = () => typeof document === 'undefined' || document.visibilityState !== 'hidden';

function prefersReducedMotion(): boolean {
  return typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches;
}

export function usePageVisible(): boolean {
  return useSyncExternalStore((notify) => {
    document.addEventListener('visibilitychange', notify);
    return () => document.removeEventListener('visibilitychange', notify);
  }, pageVisible);
}

export function useBondLow(): boolean {
  return useSyncExternalStore(onValenceChange, () => getValence() < BOND_LOW);
}

/** The current valence, for tints; follows every change. */
export function useValenceLevel(): number {
  return useSyncExternalStore(onValenceChange, getValence);
}

/** Lets the level ebb while the screen shows; the desktop has no motion source of its own. */
export function useDeviceArousal(enabled: boolean): void {
  const visible = usePageVisible();
  useEffect(() => {
    if (!enabled || !visible) return;
    let last = performance.now();
    const timer = setInterval(() => {
      const now = performance.now();
      tickArousal((now - last) / 1000, 0);
      last = now;
    }, TICK_MS);
    return () => {
      clearInterval(timer);
      restArousal();
    };
  }, [enabled, visible]);
}

/** Runs the heartbeat while the screen shows, unless the member asked for less motion. */
export function useAmbientHeartbeat(enabled: boolean): void {
  const visible = usePageVisible();
  const [reduced] = useState(prefersReducedMotion);
  useEffect(() => {
    if (!enabled || reduced || !visible) return;
    if (!isBeating()) startHeartbeat();
    return () => stopHeartbeat();
  }, [enabled, reduced, visible]);
}

/** Loads the stored valence and saves changes every 10 s, when the page hides and on leaving. */
export function useValence(): void {
  const visible = usePageVisible();
  useEffect(() => {
    loadStoredValence();
  }, []);
  useEffect(() => {
    const timer = setInterval(saveValence, SAVE_EVERY_MS);
    return () => {
      clearInterval(timer);
      saveValence();
    };
  }, []);
  useEffect(() => {
    if (!visible) saveValence();
  }, [visible]);
}

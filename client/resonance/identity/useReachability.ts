// While the service cannot be reached, ask it again every 10 seconds while the page is shown,
// when the network comes back and when the page is shown again. Coming back online runs
// `onBack` once, on the next turn of the event loop.
import { useEffect, useRef, useSyncExternalStore } from 'react';
import {
  REACHABILITY_POLL_MS,
  getOfflineSnapshot,
  isReachable,
  subscribeOffline,
  watchNetwork,
} from '../../foundation/transport';

export function useOffline(): boolean {
  return useSyncExternalStore(subscribeOffline, getOfflineSnapshot);
}

export function useReachability(onBack: () => void): boolean {
  const offline = useOffline();
  const onBackRef = useRef(onBack);
  useEffect(() => {
    onBackRef.current = onBack;
  }, [onBack]);

  const wasOffline = useRef(offline);
  useEffect(() => {
    if (wasOffline.current && !offline) {
      const timer = setTimeout(() => onBackRef.current(), 0);
      wasOffline.current = offline;
      return () => clearTimeout(timer);
    }
    wasOffline.current = offline;
  }, [offline]);

  useEffect(() => {
    if (!offline) return;
    const probe = () => {
      if (document.visibilityState === 'visible') void isReachable();
    };
    const timer = setInterval(probe, REACHABILITY_POLL_MS);
    const stopWatching = watchNetwork(probe);
    document.addEventListener('visibilitychange', probe);
    return () => {
      clearInterval(timer);
      stopWatching();
      document.removeEventListener('visibilitychange', probe);
    };
  }, [offline]);

  return offline;
}

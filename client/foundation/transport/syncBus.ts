// The sync bus: a way to tell list providers that their lists may have changed. The
// notification provider bumps both topics when its unread counts rise; the connection and circle
// providers refresh through useSyncedRefresh.
import { useEffect, useRef } from 'react';

export type SyncTopic = 'connections' | 'circles';
export type SyncListener = () => void;

export const SYNC_THROTTLE_MS = 3_000;

const listeners: Record<SyncTopic, Set<SyncListener>> = {
  connections: new Set(),
  circles: new Set(),
};

export function bumpSync(...topics: SyncTopic[]): void {
  for (const topic of topics) {
    for (const listener of [...listeners[topic]]) {
      try {
        listener();
      } catch {
        // One consumer's failure is its own; the others still hear the bump.
      }
    }
  }
}

export function onSync(topic: SyncTopic, listener: SyncListener): () => void {
  listeners[topic].add(listener);
  return () => {
    listeners[topic].delete(listener);
  };
}

// While `enabled`, calls the latest `refresh` when `topic` is bumped and when the app becomes
// active again (the page becomes visible, or the desktop window, never hidden, regains focus), but
// never twice within SYNC_THROTTLE_MS: a call inside that window is dropped, not delayed, so the
// visibility and focus events of one return refresh once. A failed refresh is ignored.
export function useSyncedRefresh(topic: SyncTopic, refresh: () => unknown, enabled: boolean): void {
  const latest = useRef(refresh);
  const lastRun = useRef(Number.NEGATIVE_INFINITY);
  useEffect(() => {
    latest.current = refresh;
  });

  useEffect(() => {
    if (!enabled) return;
    const run = () => {
      const now = Date.now();
      if (now - lastRun.current < SYNC_THROTTLE_MS) return;
      lastRun.current = now;
      try {
        Promise.resolve(latest.current()).catch(() => {});
      } catch {
        // Ignored like a rejected refresh.
      }
    };
    const onVisibility = () => {
      if (document.visibilityState === 'visible') run();
    };
    const stopListening = onSync(topic, run);
    document.addEventListener('visibilitychange', onVisibility);
    window.addEventListener('focus', onVisibility);
    return () => {
      stopListening();
      document.removeEventListener('visibilitychange', onVisibility);
      window.removeEventListener('focus', onVisibility);
    };
  }, [topic, enabled]);
}

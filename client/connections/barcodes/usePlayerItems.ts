// A list kept for the signed-in player and mirrored to a device cache. The store always holds the
// latest list, so async work (a flush, a credential issue) reads what was accepted meanwhile.
import { useEffect, useState, useSyncExternalStore } from 'react';
import { createMemberCache, type MemberCache } from '../../foundation/session/memberCache';

interface Snapshot<T> {
  owner: string | null;
  items: T[];
}

function playerStore<T>(cache: MemberCache<T>) {
  let snapshot: Snapshot<T> = { owner: null, items: [] };
  const listeners = new Set<() => void>();
  const show = (next: Snapshot<T>) => {
    snapshot = next;
    for (const listener of [...listeners]) listener();
  };
  return {
    get: () => snapshot,
    subscribe(listener: () => void) {
      listeners.add(listener);
      return () => {
        listeners.delete(listener);
      };
    },
    read: () => snapshot.items,
    select(owner: string | null) {
      if (snapshot.owner !== owner || !owner) {
        show({ owner, items: owner ? (cache.load(owner) ?? []) : [] });
      }
    },
    /** Replaces the list when `owner` is still the player shown; answers for another are dropped. */
    write(owner: string, items: T[]) {
      if (snapshot.owner !== owner) return;
      show({ owner, items });
      cache.save(owner, items);
    },
  };
}

export function usePlayerItems<T>(cacheName: string, playerId: string | null) {
  const [store] = useState(() => playerStore(createMemberCache<T>(cacheName)));
  useEffect(() => store.select(playerId), [store, playerId]);
  const snapshot = useSyncExternalStore(store.subscribe, store.get);
  const ready = !playerId || snapshot.owner === playerId;
  return { ready, items: ready ? snapshot.items : [], read: store.read, write: store.write };
}

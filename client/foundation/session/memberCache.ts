// A list kept on the device for one player, so a screen can show it before the service answers.
// A copy written for another player is never read, and a storage that is missing, full or refused
// only costs the head start: every failure reads as no copy, and writes that fail are dropped.

export interface MemberCache<T> {
  load(playerId: string): T[] | null;
  save(playerId: string, items: readonly T[]): void;
}

interface Stored {
  playerId: string;
  savedAt: number; // milliseconds since the epoch
  items: unknown[];
}

export function createMemberCache<T>(name: string): MemberCache<T> {
  const key = `ks.${name}`;
  return {
    load(playerId) {
      try {
        const stored = JSON.parse(localStorage.getItem(key) ?? 'null') as Partial<Stored> | null;
        if (stored?.playerId !== playerId || !Array.isArray(stored.items)) return null;
        return stored.items as T[];
      } catch {
        return null;
      }
    },
    save(playerId, items) {
      try {
        const stored: Stored = { playerId, savedAt: Date.now(), items: [...items] };
        localStorage.setItem(key, JSON.stringify(stored));
      } catch {
        // See above.
      }
    },
  };
}

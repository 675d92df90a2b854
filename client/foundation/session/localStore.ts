// The page's local storage, which may be missing, full or refused (private windows). Nothing that
// lives there is worth failing for: a failed read gives nothing, a failed write is dropped.
import type { StorageKey } from './storageKeys';

export function readLocal(key: StorageKey): string | null {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}

export function writeLocal(key: StorageKey, value: string): void {
  try {
    localStorage.setItem(key, value);
  } catch {
    // See above.
  }
}

export function removeLocal(key: StorageKey): void {
  try {
    localStorage.removeItem(key);
  } catch {
    // See above.
  }
}

export function readLocalJson(key: StorageKey): unknown {
  const text = readLocal(key);
  if (text === null) return null;
  try {
    return JSON.parse(text);
  } catch {
    return null;
  }
}

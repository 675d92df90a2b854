// The table of service keys codes are checked against: the key built into the client, then the
// keys cached on the device, then the keys the service publishes. A later source replaces an
// earlier entry with the same id; anything that is not an uncompressed P-256 point is dropped.
import { BARCODE_TRUST_KEY } from '../../foundation/buildInfo';
import type { TrustKeys } from '../codes/formats';
import type { PublishedKey } from './api';

export const BUILT_IN_KEY_ID = 'k';

const PUBLIC_KEY = /^04[0-9a-f]{128}$/i;

export function usableKeys(entries: Readonly<Record<string, unknown>>): Record<string, string> {
  const usable: Record<string, string> = {};
  for (const [id, key] of Object.entries(entries)) {
    if (id && typeof key === 'string' && PUBLIC_KEY.test(key)) usable[id] = key.toLowerCase();
  }
  return usable;
}

export const builtInKeys = (key: string = BARCODE_TRUST_KEY): TrustKeys =>
  usableKeys({ [BUILT_IN_KEY_ID]: key });

export const publishedKeys = (keys: readonly PublishedKey[]): Record<string, string> =>
  usableKeys(Object.fromEntries(keys.map(({ kid, publicKey }) => [kid, publicKey])));

export function trustKeyTable(
  builtIn: TrustKeys,
  cached: Readonly<Record<string, unknown>>,
  fetched: Readonly<Record<string, unknown>> = {},
): TrustKeys {
  return { ...builtIn, ...usableKeys(cached), ...usableKeys(fetched) };
}

const CACHE_KEY = 'ks.barcode-keys';
const CACHE_OWNER = 'global'; // the service's keys are the same for every member

export function loadCachedKeys(): Record<string, string> {
  try {
    const stored = JSON.parse(localStorage.getItem(CACHE_KEY) ?? 'null') as {
      playerId?: unknown;
      items?: unknown;
    } | null;
    if (stored?.playerId !== CACHE_OWNER || !Array.isArray(stored.items)) return {};
    return publishedKeys(stored.items as PublishedKey[]);
  } catch {
    return {};
  }
}

export function saveCachedKeys(keys: Readonly<Record<string, string>>): void {
  try {
    const items = Object.entries(keys).map(([kid, publicKey]) => ({ kid, publicKey }));
    localStorage.setItem(
      CACHE_KEY,
      JSON.stringify({ playerId: CACHE_OWNER, savedAt: Date.now(), items }),
    );
  } catch {
    // A full or refused storage only costs fetching the keys again.
  }
}

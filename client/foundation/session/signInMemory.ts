// Which sign-in providers each account used on this device, so the sign-in screen can offer them
// first. Accounts are keyed by a digest of the player id, so the device does not list who used it.
import { readLocalJson, writeLocal } from './localStore';
import { StorageKeys } from './storageKeys';

interface MemoryEntry {
  providers: string[];
  updatedAt: number;
}

interface SignInMemory {
  v: 1;
  accounts: Record<string, MemoryEntry>;
}

type Listener = () => void;

let cached: SignInMemory | null = null;
const listeners = new Set<Listener>();

function memory(): SignInMemory {
  cached ??= parseMemory(readLocalJson(StorageKeys.signInMemory));
  return cached;
}

function parseMemory(value: unknown): SignInMemory {
  const empty: SignInMemory = { v: 1, accounts: {} };
  if (typeof value !== 'object' || value === null) return empty;
  const { v, accounts } = value as { v?: unknown; accounts?: unknown };
  if (v !== 1 || typeof accounts !== 'object' || accounts === null) return empty;
  for (const [key, entry] of Object.entries(accounts)) {
    const { providers, updatedAt } = (entry ?? {}) as Partial<MemoryEntry>;
    if (Array.isArray(providers) && providers.every((p) => typeof p === 'string')) {
      empty.accounts[key] = { providers, updatedAt: Number(updatedAt) || 0 };
    }
  }
  return empty;
}

// The first 32 hex digits of the SHA-256 digest of the lower-cased player id.
export async function accountKey(playerId: string): Promise<string> {
  const bytes = new TextEncoder().encode(playerId.toLowerCase());
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0'))
    .join('')
    .slice(0, 32);
}

function commit(): void {
  writeLocal(StorageKeys.signInMemory, JSON.stringify(memory()));
  for (const listener of [...listeners]) listener();
}

export async function rememberSignIn(playerId: string, provider: string): Promise<void> {
  const key = await accountKey(playerId);
  const entry = memory().accounts[key];
  if (entry?.providers.includes(provider)) return;
  memory().accounts[key] = {
    providers: [...(entry?.providers ?? []), provider],
    updatedAt: Date.now(),
  };
  commit();
}

// Replaces the account's providers with the ones the service lists as linked.
export async function rememberLinked(playerId: string, providers: Iterable<string>): Promise<void> {
  const key = await accountKey(playerId);
  const next = [...new Set(providers)].sort();
  const current = [...(memory().accounts[key]?.providers ?? [])].sort();
  if (next.length === current.length && next.every((provider, i) => provider === current[i])) {
    return;
  }
  if (next.length === 0) delete memory().accounts[key];
  else memory().accounts[key] = { providers: next, updatedAt: Date.now() };
  commit();
}

export async function forgetAccount(playerId: string): Promise<void> {
  const key = await accountKey(playerId);
  if (!(key in memory().accounts)) return;
  delete memory().accounts[key];
  commit();
}

export function knownProviders(): Set<string> {
  return new Set(Object.values(memory().accounts).flatMap((entry) => entry.providers));
}

export function onSignInMemoryChange(listener: Listener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

// For tests: forget the cached copy, as a new page would.
export function resetSignInMemoryCache(): void {
  cached = null;
}

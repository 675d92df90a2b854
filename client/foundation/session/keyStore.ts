// Reads and writes one stored key where it belongs. Secure keys live in the OS credential store
// when the desktop host offers one, and never also in local storage; everything else, and secure
// keys in a plain browser, lives in local storage. Credential-store failures reach the caller:
// a token that silently failed to save would sign the member out at the next start.
import { desktopShell, type SecureStorage } from '../../shell';
import { readLocal, removeLocal, writeLocal } from './localStore';
import { SECURE_KEYS, type StorageKey } from './storageKeys';

function credentialStoreFor(key: StorageKey): SecureStorage | null {
  if (!SECURE_KEYS.has(key)) return null;
  return desktopShell()?.secureStorage ?? null;
}

export async function readKey(key: StorageKey): Promise<string | null> {
  const store = credentialStoreFor(key);
  if (!store) return readLocal(key);
  const stored = await store.get(key);
  if (stored !== null) return stored;
  // Written by a client that ran before the credential store was there: move it in.
  const older = readLocal(key);
  if (older === null) return null;
  await store.set(key, older);
  removeLocal(key);
  return older;
}

export async function writeKey(key: StorageKey, value: string): Promise<void> {
  const store = credentialStoreFor(key);
  if (!store) return writeLocal(key, value);
  await store.set(key, value);
  removeLocal(key);
}

export async function removeKey(key: StorageKey): Promise<void> {
  const store = credentialStoreFor(key);
  removeLocal(key);
  if (store) await store.delete(key);
}

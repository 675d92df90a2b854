// The claim token of an account registered by nickname alone: the proof of ownership until email
// and password are attached. A secret, so it lives where the bearer token lives.
import { readKey, removeKey, writeKey } from './keyStore';
import { StorageKeys } from './storageKeys';

export function saveClaimToken(token: string): Promise<void> {
  return writeKey(StorageKeys.claimToken, token);
}

export function loadClaimToken(): Promise<string | null> {
  return readKey(StorageKeys.claimToken);
}

export function clearClaimToken(): Promise<void> {
  return removeKey(StorageKeys.claimToken);
}

// This device's id, a random version-4 UUID kept until the member signs out.
import { readLocal, writeLocal } from './localStore';
import { StorageKeys } from './storageKeys';

export function getOrCreateDeviceId(): string {
  const stored = readLocal(StorageKeys.deviceId);
  if (stored) return stored;
  const id = crypto.randomUUID();
  writeLocal(StorageKeys.deviceId, id);
  return id;
}

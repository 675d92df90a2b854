// The last provider credentials, so that a restart reconnects without waiting for the service and a
// member who has talked before stays reachable. Never the provider token: it would outlive the
// session that was given it, so a cached connection must ask for a fresh one.
import { readLocalJson, removeLocal, writeLocal } from '../foundation/session/localStore';
import { StorageKeys } from '../foundation/session/storageKeys';
import { asRaw, textOrNull } from '../foundation/transport/serviceFields';

export interface TalkCache {
  apiKey: string;
  userId: string;
  identityId: string;
  name: string;
  image: string | null;
}

export function loadTalkCache(): TalkCache | null {
  const raw = asRaw(readLocalJson(StorageKeys.talkCache));
  const apiKey = textOrNull(raw.apiKey);
  const userId = textOrNull(raw.userId);
  if (!apiKey || !userId) return null;
  return {
    apiKey,
    userId,
    identityId: textOrNull(raw.identityId) ?? '',
    name: textOrNull(raw.name) ?? '',
    image: textOrNull(raw.image),
  };
}

export function saveTalkCache(value: TalkCache | null): void {
  if (!value) {
    removeLocal(StorageKeys.talkCache);
    return;
  }
  const { apiKey, userId, identityId, name, image } = value;
  writeLocal(StorageKeys.talkCache, JSON.stringify({ apiKey, userId, identityId, name, image }));
}

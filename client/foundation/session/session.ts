// The session stored on this device: who the member is and the bearer token with its issue time.
import { readKey, removeKey, writeKey } from './keyStore';
import { SESSION_KEYS, StorageKeys } from './storageKeys';

export interface StoredSession {
  playerId: string;
  token: string | null;
  tokenIssuedAt: number | null;
  nickname: string | null;
  imageUrl: string | null;
}

export interface SessionToSave {
  playerId: string;
  token?: string | null;
  nickname?: string | null;
  imageUrl?: string | null;
}

// The service's tokens last a day; renewing an hour early keeps a call from meeting an expired one.
export const TOKEN_FRESH_MS = 82_800_000;

// An issue time later than now says the device clock was wrong when the token was stored, so its
// age is unknown: such a token is renewed rather than trusted until the clock catches up with it.
export function isTokenFresh(issuedAt: number | null, now = Date.now()): boolean {
  if (issuedAt === null) return false;
  const age = now - issuedAt;
  return age >= 0 && age < TOKEN_FRESH_MS;
}

// Null when no player id is stored: whatever else is there belongs to no session.
export async function loadSession(): Promise<StoredSession | null> {
  const playerId = await readKey(StorageKeys.playerId);
  if (!playerId) return null;
  const [token, issuedAt, nickname, imageUrl] = await Promise.all([
    readKey(StorageKeys.token),
    readKey(StorageKeys.tokenIssuedAt),
    readKey(StorageKeys.nickname),
    readKey(StorageKeys.imageUrl),
  ]);
  const issuedAtMs = issuedAt === null ? NaN : Number(issuedAt);
  return {
    playerId,
    token: token || null,
    tokenIssuedAt: issuedAt !== '' && Number.isFinite(issuedAtMs) ? issuedAtMs : null,
    nickname: nickname || null,
    imageUrl: imageUrl || null,
  };
}

// Writes what is given and never erases a field; a new token is stamped with the current time.
// The token goes first: when the credential store refuses it, the stored player id still belongs
// to the stored token, so a failed sign-in cannot cut the device off from its earlier account.
export async function saveSession(record: SessionToSave, now = Date.now()): Promise<void> {
  if (record.token) {
    await writeKey(StorageKeys.token, record.token);
    await writeKey(StorageKeys.tokenIssuedAt, String(now));
  }
  await writeKey(StorageKeys.playerId, record.playerId);
  if (record.nickname) await writeKey(StorageKeys.nickname, record.nickname);
  if (record.imageUrl) await writeKey(StorageKeys.imageUrl, record.imageUrl);
}

// Removes every session key, then reports the first failure, so that one stuck key does not keep
// the others on the device.
export async function clearSession(): Promise<void> {
  const results = await Promise.allSettled(SESSION_KEYS.map((key) => removeKey(key)));
  const failed = results.find((result) => result.status === 'rejected');
  if (failed) throw failed.reason;
}

// Start-up: the session stored on this device, with a token fit to use. A stale token is never
// used; when it cannot be renewed the member stays signed in without one until the next start.
import { hydrateStanding, noteGone } from '../gates/standing';
import { ApiError, OFFLINE_DEMO } from '../transport';
import { renewToken } from './api';
import { isTokenFresh, loadSession, saveSession, type StoredSession } from './session';

export type RestoredSession = Omit<StoredSession, 'tokenIssuedAt'>;

// `onKnown` gets the stored player as soon as it is read, before the token is settled. Resolves to
// null when there is no session; rejects when the storage fails.
export async function restoreSession(
  onKnown: (session: RestoredSession) => void,
): Promise<RestoredSession | null> {
  hydrateStanding();
  const stored = await loadSession();
  if (!stored) return null;
  const { tokenIssuedAt, ...session } = stored;
  onKnown({ ...session, token: null });
  if (session.token && isTokenFresh(tokenIssuedAt)) return session;
  if (OFFLINE_DEMO) return { ...session, token: null };
  const token = await renewedToken(session.playerId);
  if (token) await saveSession({ playerId: session.playerId, token });
  return { ...session, token };
}

async function renewedToken(playerId: string): Promise<string | null> {
  try {
    return await renewToken(playerId);
  } catch (error) {
    // The service no longer knows this player.
    if (error instanceof ApiError && error.kind === 'client' && error.status === 400) noteGone();
    return null;
  }
}

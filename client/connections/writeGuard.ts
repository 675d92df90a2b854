// What a write needs before it calls the service: a signed-in player, and for writes made as an
// identity, a selected identity the service already knows. Failing early keeps a request made as
// an identity that exists only on this device from ever reaching the service.
import { ApiError } from '../foundation/transport';
import { isLocalIdentity, type Identity } from '../resonance/identity/identityRecord';

export const NOT_AUTHENTICATED_CODE = 'not_authenticated';
export const IDENTITY_NOT_SYNCED_CODE = 'identity_not_synced';

export interface SignedIn {
  token: string;
  playerId: string;
}

export function signedIn(token: string | null, playerId: string | null): SignedIn {
  if (!token || !playerId) {
    throw new ApiError('client', 'Not signed in', { status: 401, code: NOT_AUTHENTICATED_CODE });
  }
  return { token, playerId };
}

export function syncedIdentity(selected: Identity | null): Identity | null {
  return selected && !isLocalIdentity(selected) ? selected : null;
}

export function syncedIdentityId(selected: Identity | null): string {
  return chosenIdentityId(null, selected);
}

// For writes that may name the identity they are made as: the one given, else the selected one.
export function chosenIdentityId(
  given: string | null | undefined,
  selected: Identity | null,
): string {
  const id = given || selected?.id;
  if (!id || isLocalIdentity({ id })) {
    throw new ApiError('client', 'Identity not synced', { code: IDENTITY_NOT_SYNCED_CODE });
  }
  return id;
}

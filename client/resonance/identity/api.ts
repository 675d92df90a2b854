// The service calls of identities.
import { apiPath, request, uploadImage, withQuery } from '../../foundation/transport';
import type { ServiceIdentity } from './identityRecord';

export type GrantKind = 'Employment' | 'Shared';

export interface AccessGrant {
  playerId: string;
  kind: GrantKind;
  active: boolean;
  grantedUtc: string;
  inactiveUtc: string | null;
  member?: { id: string; nickname: string; imageUrl?: string | null };
}

export interface AccessHistoryEntry {
  playerId: string;
}

const identity = (id: string) => apiPath`/api/mobile/identities/${id}`;

export async function fetchIdentities(token: string): Promise<ServiceIdentity[]> {
  return (await request<ServiceIdentity[]>(apiPath`/api/mobile/identities`, { token })) ?? [];
}

export async function createIdentity(token: string, nickname: string) {
  return (await request<ServiceIdentity>(apiPath`/api/mobile/identities`, {
    method: 'POST',
    token,
    body: { nickname },
  }))!;
}

export async function updateIdentity(
  token: string,
  id: string,
  fields: { nickname?: string; isDefault?: boolean; proximityEnabled?: boolean },
) {
  return (
    (await request<Partial<ServiceIdentity>>(identity(id), {
      method: 'PATCH',
      token,
      body: fields,
    })) ?? {}
  );
}

export async function setIdentityBio(token: string, id: string, bio: string) {
  const answer = await request<{ bio?: string | null }>(apiPath`/api/mobile/identities/${id}/bio`, {
    method: 'POST',
    token,
    body: { bio },
  });
  return answer?.bio ?? null;
}

export async function deleteIdentity(token: string, id: string): Promise<void> {
  await request(identity(id), { method: 'DELETE', token });
}

export async function uploadIdentityImage(
  token: string,
  id: string,
  picture: Blob | string,
  signal?: AbortSignal,
) {
  return (
    (await uploadImage<{ imageUrl?: string | null; nickname?: string }>(
      apiPath`/api/mobile/identities/${id}/image`,
      picture,
      'profile.jpg',
      token,
      signal,
    )) ?? {}
  );
}

export async function deleteIdentityImage(token: string, id: string) {
  const answer = await request<{ imageUrl?: string | null }>(
    apiPath`/api/mobile/identities/${id}/image`,
    { method: 'DELETE', token },
  );
  return answer?.imageUrl ?? null;
}

export async function fetchIdentityAccess(token: string, id: string) {
  return (
    (await request<AccessGrant[]>(apiPath`/api/mobile/identities/${id}/access`, { token })) ?? []
  );
}

export async function grantIdentityAccess(
  token: string,
  id: string,
  playerId: string,
  kind: GrantKind,
) {
  await request(apiPath`/api/mobile/identities/${id}/access`, {
    method: 'POST',
    token,
    body: { playerId, kind },
  });
}

export async function revokeIdentityAccess(token: string, id: string, playerId: string) {
  await request(apiPath`/api/mobile/identities/${id}/access/${playerId}`, {
    method: 'DELETE',
    token,
  });
}

export async function setIdentityAccessInactive(
  token: string,
  id: string,
  playerId: string,
  reason: string | null = null,
) {
  await request(apiPath`/api/mobile/identities/${id}/access/${playerId}/inactive`, {
    method: 'POST',
    token,
    body: { reason },
  });
}

export async function reactivateIdentityAccess(token: string, id: string, playerId: string) {
  await request(apiPath`/api/mobile/identities/${id}/access/${playerId}/reactivate`, {
    method: 'POST',
    token,
  });
}

export async function fetchIdentityAccessHistory(token: string, id: string, playerId?: string) {
  const path = withQuery(apiPath`/api/mobile/identities/${id}/access/history`, { playerId });
  return (await request<AccessHistoryEntry[]>(path, { token })) ?? [];
}

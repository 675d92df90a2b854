// The service calls of connections, each taking the session's token first. Ids only ever reach a
// path through `apiPath`, which encodes each as one segment and refuses "." and ".."; every
// function is async, so a refused id arrives as a rejection the caller shows like any failure.
import {
  apiPath,
  request,
  utcInstantOrNull,
  withQuery,
  type ApiPath,
} from '../foundation/transport';
import type { ReportReason } from '../resonance/terms/api';
import {
  normalizeConnection,
  normalizeConnections,
  normalizePresented,
  normalizeSettings,
  normalizeSharing,
  type Connection,
  type ConnectionNotifyKind,
  type ConnectionSettings,
  type ConnectionSharing,
  type ConnectionStatus,
  type LocationSharing,
  type NotifyLevel,
  type PresentedIdentities,
  type PresentedMode,
} from './records';

type Raw = Record<string, unknown>;

export interface ConnectionsQuery {
  status?: ConnectionStatus;
  circle?: string;
  after?: string;
  limit?: number;
}

export interface ConnectionsPage {
  items: Connection[];
  nextCursor: string | null;
}

export interface SharingChange {
  identityId: string | null;
  location: LocationSharing;
  locationAnyIdentity?: boolean;
}

export interface ConnectionReport {
  connectionId: string;
  reporterIdentityId: string | null;
  reason: ReportReason;
  details?: string;
  potentiallyCriminal: boolean;
  locale: string;
}

const connectionPath = (id: string) => apiPath`/api/mobile/connections/${id}`;

function post(token: string, path: ApiPath, body?: unknown): Promise<unknown> {
  return request(path, { method: 'POST', token, body });
}

export async function fetchConnections(
  token: string,
  query: ConnectionsQuery = {},
  signal?: AbortSignal,
): Promise<ConnectionsPage> {
  const { status, circle, after, limit } = query;
  const path = withQuery(apiPath`/api/mobile/connections`, { status, circle, after, limit });
  const answer = (await request<Raw>(path, { token, signal })) ?? {};
  return {
    items: normalizeConnections(answer.items),
    nextCursor:
      typeof answer.nextCursor === 'string' && answer.nextCursor ? answer.nextCursor : null,
  };
}

export async function fetchConnection(token: string, id: string): Promise<Connection> {
  return normalizeConnection(await request(connectionPath(id), { token }));
}

export async function requestConnection(
  token: string,
  targetPlayerId: string,
  identityId: string,
): Promise<Connection> {
  const path = apiPath`/api/mobile/connections/request`;
  return normalizeConnection(await post(token, path, { targetPlayerId, identityId }));
}

export async function acceptConnection(
  token: string,
  id: string,
  identityId: string,
): Promise<Connection> {
  const path = apiPath`/api/mobile/connections/${id}/accept`;
  return normalizeConnection(await post(token, path, { identityId }));
}

export async function blockConnection(token: string, id: string): Promise<void> {
  await post(token, apiPath`/api/mobile/connections/${id}/block`);
}

export async function removeConnection(token: string, id: string): Promise<void> {
  await post(token, apiPath`/api/mobile/connections/${id}/remove`);
}

export async function setConnectionSharing(
  token: string,
  id: string,
  change: SharingChange,
): Promise<ConnectionSharing> {
  const { identityId, location, locationAnyIdentity } = change;
  const body =
    locationAnyIdentity === undefined
      ? { identityId, location }
      : { identityId, location, locationAnyIdentity };
  return normalizeSharing(await post(token, apiPath`/api/mobile/connections/${id}/sharing`, body));
}

export async function fetchConnectionSettings(
  token: string,
  id: string,
): Promise<ConnectionSettings> {
  return normalizeSettings(
    await request(apiPath`/api/mobile/connections/${id}/settings`, { token }),
  );
}

// Sends only the one kind that changed; the answer holds every kind.
export async function setConnectionSettings(
  token: string,
  id: string,
  kind: ConnectionNotifyKind,
  level: NotifyLevel,
): Promise<ConnectionSettings> {
  const path = apiPath`/api/mobile/connections/${id}/settings`;
  return normalizeSettings(await post(token, path, { [kind]: level }));
}

// Resolves to when the service recorded the request (null when it did not say).
export async function requestLocationSharing(token: string, id: string): Promise<string | null> {
  const path = apiPath`/api/mobile/connections/${id}/sharing/request`;
  const answer = (await post(token, path)) as Raw | undefined;
  const requestedUtc = answer?.requestedUtc;
  return utcInstantOrNull(typeof requestedUtc === 'string' ? requestedUtc : null);
}

export async function fetchPresentedIdentities(
  token: string,
  id: string,
): Promise<PresentedIdentities> {
  const path = apiPath`/api/mobile/connections/${id}/identities`;
  return normalizePresented(await request(path, { token }));
}

// `identityId` is null for "Theirs".
export async function choosePresentedIdentity(
  token: string,
  id: string,
  identityId: string | null,
  mode: PresentedMode,
): Promise<PresentedIdentities> {
  const answer = await request(apiPath`/api/mobile/connections/${id}/identity`, {
    method: 'PUT',
    token,
    body: { identityId, mode },
  });
  return normalizePresented(answer);
}

// Reporting from the block sheet: the member has just blocked this connection.
export async function sendConnectionReport(
  token: string,
  report: ConnectionReport,
): Promise<{ id: string }> {
  const { details, ...fields } = report;
  const trimmed = details?.trim();
  const body = {
    ...fields,
    ...(trimmed ? { details: trimmed } : {}),
    blocked: true,
    context: 'connection',
  };
  const answer = (await post(token, apiPath`/api/mobile/reports`, body)) as Raw | undefined;
  return { id: typeof answer?.id === 'string' ? answer.id : '' };
}

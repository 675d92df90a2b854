// The presence service calls, each taking the session's token first.
import { apiPath, request } from '../foundation/transport';
import {
  normalizeNearby,
  normalizeOwnPresence,
  normalizeReport,
  normalizeSharedLocations,
  type NearbyAnswer,
  type OwnPresence,
  type PresenceReport,
  type PresenceReportInput,
  type SharedLocation,
} from './records';

const PRESENCE = apiPath`/api/mobile/presence`;

export async function reportPresence(
  token: string,
  report: PresenceReportInput,
): Promise<PresenceReport> {
  const { latitude, longitude, accuracyMeters, source, reason } = report;
  const body = { latitude, longitude, accuracyMeters, source, reason };
  return normalizeReport(await request(PRESENCE, { method: 'POST', token, body }));
}

export async function deletePresence(token: string): Promise<void> {
  await request(PRESENCE, { method: 'DELETE', token });
}

export async function fetchNearby(token: string): Promise<NearbyAnswer> {
  return normalizeNearby(await request(apiPath`/api/mobile/presence/nearby`, { token }));
}

export async function fetchPresenceMe(token: string): Promise<OwnPresence> {
  return normalizeOwnPresence(await request(apiPath`/api/mobile/presence/me`, { token }));
}

export async function fetchSharedLocations(token: string): Promise<SharedLocation[]> {
  return normalizeSharedLocations(await request(apiPath`/api/mobile/presence/shared`, { token }));
}

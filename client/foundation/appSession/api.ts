import { APP_NAME, CHANGESET, MARKETING_VERSION } from '../buildInfo';
import { ApiError, apiPath, request, utcInstant, utcInstantOrNull } from '../transport';
import type { DeviceFacts } from '../session/deviceDescription';

export interface AppSessionRecord {
  id: string;
  startedUtc: string;
  lastSeenUtc: string | null;
  endedUtc: string | null;
  backend: unknown;
  bond: number;
}

export interface OpenSessionDetails {
  device: string;
  rawDevice: string;
  locale: string;
  installId: string | null;
  hardwareId: null;
  facts: DeviceFacts;
}

function sessionRecord(raw: unknown): AppSessionRecord {
  const value = (raw ?? {}) as Record<string, unknown>;
  if (typeof value.id !== 'string' || !value.id)
    throw new Error('the service answered without a session id');
  return {
    id: value.id,
    startedUtc: utcInstant(String(value.startedUtc ?? '')),
    lastSeenUtc: utcInstantOrNull(value.lastSeenUtc as string | null | undefined),
    endedUtc: utcInstantOrNull(value.endedUtc as string | null | undefined),
    backend: value.backend,
    bond: typeof value.bond === 'number' ? value.bond : Number.NaN,
  };
}

export async function openSession(
  token: string,
  details: OpenSessionDetails,
): Promise<AppSessionRecord> {
  const body = { app: APP_NAME, appVersion: MARKETING_VERSION, changeset: CHANGESET, ...details };
  return sessionRecord(
    await request(apiPath`/api/mobile/sessions/open`, { method: 'POST', token, body }),
  );
}

/** True while the session lives; false when the service has ended it. */
export async function heartbeatSession(token: string, sessionId: string): Promise<boolean> {
  try {
    await request(apiPath`/api/mobile/sessions/heartbeat`, {
      method: 'POST',
      token,
      body: { sessionId },
    });
    return true;
  } catch (error) {
    if (error instanceof ApiError && error.code === 'session_ended') return false;
    throw error;
  }
}

export async function reportBond(token: string, value: number): Promise<{ bond: number }> {
  const answer = await request<{ bond?: unknown }>(apiPath`/api/mobile/sessions/bond`, {
    method: 'POST',
    token,
    body: { value },
  });
  return { bond: typeof answer?.bond === 'number' ? answer.bond : Number.NaN };
}

export async function closeSession(token: string, sessionId: string): Promise<AppSessionRecord> {
  return sessionRecord(
    await request(apiPath`/api/mobile/sessions/close`, {
      method: 'POST',
      token,
      body: { sessionId },
    }),
  );
}

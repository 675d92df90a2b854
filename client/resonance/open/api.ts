// The service calls of open resonances and of comparing a connection, each taking the session's
// token first.
import { apiPath, request, withQuery } from '../../foundation/transport';
import {
  normalizeResonance,
  normalizeResonancePage,
  type Resonance,
  type ResonancePage,
} from './records';

export interface ResonanceQuery {
  engine?: string;
  after?: string;
  limit?: number;
  signal?: AbortSignal;
}

export async function fetchResonances(
  token: string,
  { engine, after, limit, signal }: ResonanceQuery = {},
): Promise<ResonancePage> {
  const path = withQuery(apiPath`/api/mobile/resonance`, { engine, after, limit });
  return normalizeResonancePage(await request(path, { token, signal }));
}

export async function fetchResonance(
  token: string,
  id: string,
  signal?: AbortSignal,
): Promise<Resonance> {
  return normalizeResonance(await request(apiPath`/api/mobile/resonance/${id}`, { token, signal }));
}

export interface AnswerChoice {
  yes: boolean;
  identityIds?: readonly string[];
  allIdentities?: boolean;
}

export async function answerResonance(
  token: string,
  id: string,
  { yes, identityIds = [], allIdentities = false }: AnswerChoice,
): Promise<Resonance> {
  const body = { yes, identityIds: [...identityIds], allIdentities };
  return normalizeResonance(
    await request(apiPath`/api/mobile/resonance/${id}/answer`, { token, method: 'POST', body }),
  );
}

export async function revealResonance(token: string, id: string): Promise<Resonance> {
  return normalizeResonance(
    await request(apiPath`/api/mobile/resonance/${id}/reveal`, { token, method: 'POST' }),
  );
}

// Asks the service to compare two connected members; `id` is the connection's.
export async function compareConnection(token: string, connectionId: string): Promise<Resonance> {
  return normalizeResonance(
    await request(apiPath`/api/mobile/connections/${connectionId}/compare`, {
      token,
      method: 'POST',
    }),
  );
}

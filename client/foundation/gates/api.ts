// The service calls of the gates.
import { apiPath, request } from '../transport';

export async function pingService(deviceId: string): Promise<unknown> {
  const answer = await request<{ backend?: unknown }>(apiPath`/api/mobile/ping`, {
    method: 'POST',
    body: { deviceId },
  });
  return answer?.backend;
}

export function appealBan(token: string, banId: string, text: string, locale: string) {
  return request<unknown>(apiPath`/api/mobile/standing/appeal`, {
    method: 'POST',
    token,
    body: { banId, text: text.trim(), locale },
  });
}

export function withdrawAppeal(token: string, banId: string) {
  return request<unknown>(apiPath`/api/mobile/standing/appeal/${banId}`, {
    method: 'DELETE',
    token,
  });
}

// A success lifts the standing by itself: `request` reports every accepted call with a token.
export async function checkStanding(token: string): Promise<void> {
  await request(apiPath`/api/mobile/status`, { token });
}

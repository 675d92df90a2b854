// A fresh emulator per test and the calls the signed-out flows' tests share.
import { afterEach, beforeEach } from 'vitest';
import { buildEmulator, type Emulator } from '../../server.ts';

export interface Answer {
  status: number;
  body: Record<string, unknown>;
  headers: Record<string, unknown>;
}

export function useEmulator() {
  const fixture = { emulator: null as unknown as Emulator };
  beforeEach(() => {
    fixture.emulator = buildEmulator({ testControl: true });
  });
  afterEach(async () => {
    await fixture.emulator.app.close();
  });

  async function call(
    method: 'GET' | 'POST',
    url: string,
    body?: object,
    headers: Record<string, string> = {},
  ): Promise<Answer> {
    const response = await fixture.emulator.app.inject({ method, url, payload: body, headers });
    const text = response.body;
    return {
      status: response.statusCode,
      body:
        text && response.headers['content-type']?.toString().includes('json')
          ? response.json()
          : {},
      headers: response.headers,
    };
  }

  async function lastMessage(to: string) {
    const answer = await call('GET', `/__test/outbox?${new URLSearchParams({ to })}`);
    return answer.body as { code?: string; link?: string };
  }

  async function memberWithPassword(email: string, password = 'Old-secret-1') {
    const registered = await call('POST', '/api/mobile/register', {
      nickname: 'Wren',
      deviceId: 'device-1',
    });
    await call('POST', '/api/mobile/claim', {
      claimToken: registered.body.claimToken,
      email,
      password,
      agreesToTermsAndPrivacy: true,
    });
    return registered.body as { uniquePlayerId: string; token: string };
  }

  return { fixture, call, lastMessage, memberWithPassword };
}

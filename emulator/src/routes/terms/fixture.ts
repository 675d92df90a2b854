// A fresh emulator per test, members with tokens, and the calls the term tests share.
import { afterEach, beforeEach } from 'vitest';
import { buildEmulator, type Emulator } from '../../server.ts';
import { createPlayer, issueToken } from '../accounts.ts';

export interface Member {
  id: string;
  token: string;
}

type Method = 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';

export function useTermsEmulator() {
  const fixture = { emulator: null as unknown as Emulator };
  beforeEach(() => {
    fixture.emulator = buildEmulator({ testControl: true });
  });
  afterEach(async () => {
    await fixture.emulator.app.close();
  });

  function member(nickname: string): Member {
    const id = createPlayer(fixture.emulator.ctx, nickname);
    return { id, token: issueToken(fixture.emulator.ctx, id) };
  }

  async function call(method: Method, url: string, as: Member | null, payload?: object) {
    const response = await fixture.emulator.app.inject({
      method,
      url,
      payload,
      headers: as ? { authorization: `Bearer ${as.token}` } : {},
    });
    // Answers are checked field by field in the tests.
    const body: any = response.body ? response.json() : undefined;
    return { status: response.statusCode, body };
  }

  // Makes a term (below `parentId` when given) and answers its id.
  async function term(as: Member, name: string, kind = 'Interest', parentId?: string) {
    const made = await call('POST', '/api/mobile/terms', as, {
      kind,
      name,
      locale: 'en',
      parentId,
    });
    if (made.status !== 200)
      throw new Error(`could not make ${name}: ${JSON.stringify(made.body)}`);
    return made.body.id as string;
  }

  return { fixture, member, call, term };
}

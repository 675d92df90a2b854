// The term tests' emulator and members, with the connection steps the connection tests share.
import { useTermsEmulator, type Member } from '../terms/fixture.ts';

export type { Member };

export function useConnectionsEmulator() {
  const base = useTermsEmulator();
  const { call } = base;

  async function identityIds(as: Member): Promise<string[]> {
    return (await call('GET', '/api/mobile/identities', as)).body.map((i: { id: string }) => i.id);
  }

  async function newIdentity(as: Member, nickname: string): Promise<string> {
    return (await call('POST', '/api/mobile/identities', as, { nickname })).body.id;
  }

  async function ask(from: Member, to: Member, identityId?: string) {
    return call('POST', '/api/mobile/connections/request', from, {
      targetPlayerId: to.id,
      identityId: identityId ?? (await identityIds(from))[0],
    });
  }

  async function accept(as: Member, connectionId: string, identityId?: string) {
    return call('POST', `/api/mobile/connections/${connectionId}/accept`, as, {
      identityId: identityId ?? (await identityIds(as))[0],
    });
  }

  // Answers the id of an accepted connection asked for by `from`.
  async function connect(from: Member, to: Member): Promise<string> {
    const id = (await ask(from, to)).body.id as string;
    const accepted = await accept(to, id);
    if (accepted.status !== 200) throw new Error(`could not connect: ${accepted.body.code}`);
    return id;
  }

  const record = (as: Member, id: string) => call('GET', `/api/mobile/connections/${id}`, as);

  return { ...base, identityIds, newIdentity, ask, accept, connect, record };
}

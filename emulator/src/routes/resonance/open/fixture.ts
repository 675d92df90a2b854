// Members with term lists and settings, and the resonance calls the tests share.
import { issueToken } from '../../accounts.ts';
import { useTermsEmulator, type Member } from '../../terms/fixture.ts';

export function useResonanceEmulator() {
  const base = useTermsEmulator();
  const { fixture, call } = base;

  const control = (path: string, body: object = {}) => call('POST', `/__test/${path}`, null, body);

  // Replaces nothing: adds each term with its weight (interests) or direction (skills).
  async function listTerms(as: Member, kind: 'Interest' | 'Skill', entries: [string, any][]) {
    const field = kind === 'Interest' ? 'weight' : 'direction';
    const saved = await call('PUT', '/api/mobile/resonance/terms', as, {
      scopeKind: 'Member',
      scopeId: as.id,
      kind,
      locale: 'en',
      entries: entries.map(([termId, value]) => ({ termId, mode: 'Add', [field]: value })),
    });
    if (saved.status !== 200) throw new Error(JSON.stringify(saved.body));
  }

  async function settings(as: Member, change: object) {
    const saved = await call('PUT', '/api/mobile/resonance/settings', as, {
      scopeKind: 'Member',
      scopeId: as.id,
      ...change,
    });
    if (saved.status !== 200) throw new Error(JSON.stringify(saved.body));
    return saved.body;
  }

  const openCount = async (as: Member) =>
    (await call('GET', '/api/mobile/resonance/settings?scope=Member', as)).body.openCount;

  const list = async (as: Member, query = '') =>
    (await call('GET', `/api/mobile/resonance${query}`, as)).body;

  const one = (as: Member, id: string) => call('GET', `/api/mobile/resonance/${id}`, as);

  const answer = (as: Member, id: string, body: object = { yes: true }) =>
    call('POST', `/api/mobile/resonance/${id}/answer`, as, body);

  const reveal = (as: Member, id: string) => call('POST', `/api/mobile/resonance/${id}/reveal`, as);

  // Moves the emulator's clock, and signs the members in again so their tokens stay valid.
  async function moveClock(offsetMs: number, ...members: Member[]) {
    await control('clock', { offsetMs });
    for (const member of members) member.token = issueToken(fixture.emulator.ctx, member.id);
  }

  return {
    ...base,
    control,
    listTerms,
    settings,
    openCount,
    list,
    one,
    answer,
    reveal,
    moveClock,
  };
}

// Which side of a pair a member is: the smaller player id is the low side.
export const sideOf = (me: Member, other: Member) => (me.id < other.id ? 'low' : 'high');

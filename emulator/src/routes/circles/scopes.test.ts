// Term lists and resonance settings scoped to a circle or to one's membership in it.
import { beforeEach, describe, expect, it } from 'vitest';
import { useCirclesEmulator, type Member } from './fixture.ts';

const { member, call, create, act, identityIds } = useCirclesEmulator();

const TERMS = '/api/mobile/resonance/terms';
const add = (termId: string) => ({ termId, mode: 'Add' });

let wren: Member;
let robin: Member;
let outsider: Member;
let circle: { id: string; myMembershipId: string };

const list = (as: Member, scopeKind: string, scopeId: string) =>
  call('GET', `${TERMS}?${new URLSearchParams({ scopeKind, scopeId, kind: 'Interest' })}`, as);
const save = (as: Member, scopeKind: string, scopeId: string, termIds: string[]) =>
  call('PUT', TERMS, as, {
    scopeKind,
    scopeId,
    kind: 'Interest',
    locale: 'en',
    entries: termIds.map(add),
  });
const names = (answer: { body: { resolved: { name: string; inherited: boolean }[] } }) =>
  answer.body.resolved.map((entry) => `${entry.name}${entry.inherited ? ' (inherited)' : ''}`);

beforeEach(async () => {
  [wren, robin, outsider] = [member('Wren'), member('Robin'), member('Otto')];
  circle = await create(wren);
  await act(wren, 'addMember', { circleId: circle.id, body: { playerId: robin.id } });
});

describe('circle scopes', () => {
  it('let every member of the circle keep the circle’s list, and nobody else', async () => {
    expect((await save(robin, 'Circle', circle.id, ['i-music'])).status).toBe(200);
    expect(names(await list(wren, 'Circle', circle.id))).toEqual(['Music']);
    for (const answer of [
      await list(outsider, 'Circle', circle.id),
      await save(outsider, 'Circle', circle.id, ['i-music']),
    ]) {
      expect(answer).toMatchObject({ status: 403, body: { code: 'scope_not_yours' } });
    }
  });

  it('let a membership’s list inherit from the identity presented there', async () => {
    await save(wren, 'Identity', (await identityIds(wren))[0]!, ['i-music']);
    const own = await save(wren, 'CircleMembership', circle.myMembershipId, ['i-jazz']);
    expect(names(own)).toEqual(['Jazz', 'Music (inherited)']);
    expect((await list(robin, 'CircleMembership', circle.myMembershipId)).status).toBe(403);

    const settings = (as: Member) =>
      call(
        'GET',
        `/api/mobile/resonance/settings?scope=CircleMembership&id=${circle.myMembershipId}`,
        as,
      );
    expect((await settings(wren)).status).toBe(200);
    expect((await settings(robin)).status).toBe(403);
  });
});

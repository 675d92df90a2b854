import { beforeEach, describe, expect, it } from 'vitest';
import type { Member } from '../../terms/fixture.ts';
import { useResonanceEmulator } from './fixture.ts';

const { member, call, term, control, listTerms, openCount, list, one, answer, reveal, moveClock } =
  useResonanceEmulator();

const DAY_MS = 24 * 60 * 60 * 1000;

let wren: Member;
let robin: Member;
let hiking: string;

// Wren and Robin share their one interest: a resonance of strength 100 opens for both.
async function pairResonance(): Promise<string> {
  await listTerms(wren, 'Interest', [[hiking, 1]]);
  await listTerms(robin, 'Interest', [[hiking, 1]]);
  return (await list(wren)).items[0].id;
}

const act = (as: Member, action: string, fields: object) =>
  control('resonance/act', { as: as.id, action, ...fields });

const identitiesOf = async (as: Member) =>
  (await call('GET', '/api/mobile/identities', as)).body.map((i: any) => i.id as string);

beforeEach(async () => {
  wren = member('Wren');
  robin = member('Robin');
  hiking = await term(wren, 'Hiking');
});

describe('answers', () => {
  it('a "No" closes it for both sides', async () => {
    const id = await pairResonance();
    expect([await openCount(wren), await openCount(robin)]).toEqual([1, 1]);
    const declined = await answer(wren, id, { yes: false });
    expect(declined.body).toMatchObject({ state: 'Declined', myAnswer: 'No' });
    expect((await one(robin, id)).body.state).toBe('Declined');
    expect((await one(robin, id)).body.myAnswer).toBeUndefined();
    expect(await openCount(robin)).toBe(0);
    expect(await answer(robin, id)).toMatchObject({
      status: 409,
      body: { code: 'resonance_closed' },
    });
    expect((await list(robin)).items).toEqual([]);
  });

  it('closes by itself seven days after it was computed, by the emulator clock', async () => {
    const id = await pairResonance();
    const { computedUtc, expiresUtc } = (await one(wren, id)).body;
    expect(Date.parse(expiresUtc) - Date.parse(computedUtc)).toBe(7 * DAY_MS);
    expect(expiresUtc).toMatch(/Z$/);

    await moveClock(7 * DAY_MS - 60_000, wren, robin);
    expect((await one(wren, id)).body.state).toBe('Open');
    await moveClock(7 * DAY_MS, wren, robin);
    expect((await one(robin, id)).body.state).toBe('Expired');
    expect(await openCount(wren)).toBe(0);
    expect((await answer(wren, id)).status).toBe(409);
  });

  it('two yeses make one accepted connection with the identities each answered as', async () => {
    const second = (
      await call('POST', '/api/mobile/identities', wren, { nickname: 'Wren at work' })
    ).body.id;
    const id = await pairResonance();
    const wrens = await identitiesOf(wren);
    expect((await one(wren, id)).body.myIdentities.map((i: any) => i.id)).toEqual(wrens);

    const first = await answer(wren, id, { yes: true, allIdentities: true });
    expect(first.body).toMatchObject({ state: 'Open', myAnswer: 'Yes', connectionId: null });
    expect(await openCount(wren)).toBe(0);
    expect(await openCount(robin)).toBe(1);
    const both = await act(robin, 'answer', { resonanceId: id, yes: true });
    expect(both.body).toMatchObject({ state: 'Connected', myAnswer: 'Yes' });

    const connections = (await call('GET', '/api/mobile/connections', wren)).body.items;
    expect(connections).toHaveLength(1);
    expect(connections[0]).toMatchObject({ id: both.body.connectionId, status: 'Accepted' });
    const tags = (await call('GET', `/api/mobile/connections/${connections[0].id}`, wren)).body
      .tags;
    const tagged = (playerId: string) =>
      new Set(tags.filter((t: any) => t.playerId === playerId).map((t: any) => t.identityId));
    expect(tagged(wren.id)).toEqual(new Set([wrens[0], second]));
    expect(tagged(robin.id)).toEqual(new Set(await identitiesOf(robin)));
    expect((await one(wren, id)).body.state).toBe('Connected');
  });

  it('a yes naming no identity counts as the one it arose under', async () => {
    const id = await pairResonance();
    await answer(wren, id);
    const both = await answer(robin, id);
    const tags = (await call('GET', `/api/mobile/connections/${both.body.connectionId}`, wren)).body
      .tags;
    expect(tags.find((t: any) => t.playerId === wren.id).identityId).toBe(
      (await identitiesOf(wren))[0],
    );
  });

  it("refuses another member's identity", async () => {
    const id = await pairResonance();
    const robins = await identitiesOf(robin);
    expect(await answer(wren, id, { yes: true, identityIds: robins })).toMatchObject({
      status: 403,
      body: { code: 'identity_not_yours' },
    });
    expect((await one(wren, id)).body.myAnswer).toBeUndefined();
  });

  it('refuses a second answer', async () => {
    const id = await pairResonance();
    await answer(wren, id);
    expect((await answer(wren, id, { yes: false })).body.code).toBe('resonance_answered');
  });
});

describe('seeing why', () => {
  it('shows nothing until both asked', async () => {
    const id = await pairResonance();
    expect((await reveal(wren, id)).body.code).toBe('resonance_not_connected');
    await answer(wren, id);
    await answer(robin, id);

    const asked = (await reveal(wren, id)).body;
    expect(asked).toMatchObject({ revealed: false, revealedByMe: true, reveal: null });
    expect((await one(robin, id)).body).toMatchObject({ revealed: false, revealedByMe: false });

    const both = (await act(robin, 'reveal', { resonanceId: id })).body;
    expect(both).toMatchObject({ revealed: true, revealedByMe: false });
    expect((await one(wren, id)).body.reveal).toEqual([
      {
        engine: 'Interests',
        facet: null,
        direction: null,
        items: [{ kind: 'term', args: { termId: hiking, name: 'Hiking' } }],
      },
    ]);
  });
});

describe('history', () => {
  it('holds the earlier resonances of the pair once what they share changed', async () => {
    const first = await pairResonance();
    await answer(wren, first, { yes: false });
    expect((await control('resonance/compute')).body.opened).toEqual([]);

    const chess = await term(wren, 'Chess');
    await listTerms(wren, 'Interest', [[chess, 1]]);
    await listTerms(robin, 'Interest', [[chess, 1]]);
    const [latest] = (await list(robin)).items;
    expect(latest.id).not.toBe(first);
    expect(latest.history).toHaveLength(1);
    expect(latest.history[0]).toMatchObject({ id: first, state: 'Declined', history: [] });
    expect(latest.history[0].myAnswer).toBeUndefined();
  });
});

describe('pairs that get none', () => {
  const CASES: [string, (wren: Member, robin: Member) => Promise<unknown>][] = [
    ['connected', (a, b) => control('connections/link', { playerA: a.id, playerB: b.id })],
    [
      'blocked',
      async (a, b) => {
        const row = await control('connections/act', {
          as: a.id,
          action: 'request',
          targetPlayerId: b.id,
        });
        return control('connections/act', { as: b.id, action: 'block', connectionId: row.body.id });
      },
    ],
  ];
  it.each(CASES)('%s', async (_name, relate) => {
    await relate(wren, robin);
    await listTerms(wren, 'Interest', [[hiking, 1]]);
    await listTerms(robin, 'Interest', [[hiking, 1]]);
    expect((await list(wren)).items).toEqual([]);
    expect(await openCount(robin)).toBe(0);
  });
});

describe('ids the caller may not use', () => {
  it('answers 404 resonance_not_found for an unknown id or somebody else’s', async () => {
    const id = await pairResonance();
    const kit = member('Kit');
    for (const [as, target] of [
      [kit, id],
      [wren, 'no-such-resonance'],
    ] as const) {
      for (const response of [
        await one(as, target),
        await answer(as, target),
        await reveal(as, target),
      ]) {
        expect(response).toMatchObject({ status: 404, body: { code: 'resonance_not_found' } });
      }
    }
  });
});

describe('comparing a connection', () => {
  it('is a "Connection" resonance revealed once both asked, with the earlier ones as history', async () => {
    const found = await pairResonance();
    await answer(wren, found);
    const connectionId = (await answer(robin, found)).body.connectionId;

    const asked = await call('POST', `/api/mobile/connections/${connectionId}/compare`, wren);
    expect(asked.body).toMatchObject({
      contextKind: 'Connection',
      state: 'Connected',
      connectionId,
      strength: 100,
      revealed: false,
      revealedByMe: true,
      reveal: null,
      expiresUtc: null,
    });
    expect(asked.body.history.map((r: any) => r.id)).toEqual([found]);
    const both = await act(robin, 'compare', { connectionId });
    expect(both.body).toMatchObject({ id: asked.body.id, revealed: true });
    expect(both.body.reveal[0].items[0].args.name).toBe('Hiking');
  });

  it('refuses a connection that is not accepted, and one that is not the caller’s', async () => {
    const pending = await control('connections/act', {
      as: wren.id,
      action: 'request',
      targetPlayerId: robin.id,
    });
    const compare = (as: Member) =>
      call('POST', `/api/mobile/connections/${pending.body.id}/compare`, as);
    expect(await compare(robin)).toMatchObject({
      status: 409,
      body: { code: 'connection_not_accepted' },
    });
    expect((await compare(member('Kit'))).status).toBe(404);
  });
});

describe('the list', () => {
  it('pages newest first and keeps to an engine when asked', async () => {
    const [kit, ash] = [member('Kit'), member('Ash')];
    for (const other of [robin, kit, ash]) {
      await listTerms(other, 'Interest', [[hiking, 1]]);
    }
    await listTerms(wren, 'Interest', [[hiking, 1]]);
    const first = await list(wren, '?limit=2');
    expect(first.items).toHaveLength(2);
    const rest = await list(wren, `?limit=2&after=${first.nextCursor}`);
    expect(rest.nextCursor).toBeNull();
    const others = [...first.items, ...rest.items].map((r: any) => r.otherPlayerId);
    expect(new Set(others)).toEqual(new Set([robin.id, kit.id, ash.id]));
    expect((await list(wren, '?engine=Skills')).items).toEqual([]);
    expect((await list(wren, '?engine=Interests')).items).toHaveLength(3);
  });
});

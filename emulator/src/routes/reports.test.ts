import { beforeEach, describe, expect, it } from 'vitest';
import { useConnectionsEmulator, type Member } from './connections/fixture.ts';
import { REPORT_REASONS } from './terms/fields.ts';

const { member, call, identityIds, connect } = useConnectionsEmulator();

let wren: Member;
let robin: Member;
let connectionId: string;

beforeEach(async () => {
  wren = member('Wren');
  robin = member('Robin');
  connectionId = await connect(wren, robin);
});

const report = (as: Member, fields: object = {}) =>
  call('POST', '/api/mobile/reports', as, {
    connectionId,
    reporterIdentityId: null,
    reason: 'Harassment',
    potentiallyCriminal: false,
    blocked: true,
    locale: 'en',
    context: 'connection',
    ...fields,
  });

const received = async () => (await call('GET', '/__test/reports', null)).body;

describe('reporting the other side of a connection', () => {
  it('stores a report as sent and answers its id', async () => {
    const [identityId] = await identityIds(robin);
    const sent = await report(robin, {
      reporterIdentityId: identityId,
      reason: 'SpamOrScam',
      details: '  Sells things.  ',
      potentiallyCriminal: true,
      locale: 'pt-BR',
    });
    expect(sent.body.id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/);
    expect(await received()).toEqual([
      {
        id: sent.body.id,
        playerId: robin.id,
        connectionId,
        reporterIdentityId: identityId,
        reason: 'SpamOrScam',
        details: 'Sells things.',
        potentiallyCriminal: true,
        blocked: true,
        locale: 'pt-BR',
        context: 'connection',
        createdUtc: expect.stringMatching(/Z$/),
      },
    ]);
  });

  it('takes every reason, without an identity or details', async () => {
    for (const reason of REPORT_REASONS) expect((await report(wren, { reason })).status).toBe(200);
    expect((await received()).map((stored: { reason: string }) => stored.reason)).toEqual([
      ...REPORT_REASONS,
    ]);
  });

  it('forgets what it received on reset', async () => {
    await report(wren);
    await call('POST', '/__test/reset', null);
    expect(await received()).toEqual([]);
  });

  it.each([
    ['from outside the connection', 'stranger', {}, 404],
    ['of an unknown connection', 'wren', { connectionId: 'none' }, 404],
    ['as somebody else’s identity', 'wren', { reporterIdentityId: 'robins' }, 403],
    ['with an unknown reason', 'wren', { reason: 'Rudeness' }, 400],
    ['with details over 2000 characters', 'wren', { details: 'x'.repeat(2001) }, 400],
    ['from another context', 'wren', { context: 'circle' }, 400],
    ['without saying whether they blocked', 'wren', { blocked: undefined }, 400],
  ])('refuses a report %s', async (_case, as, fields, status) => {
    const reporters: Record<string, Member> = { wren, stranger: member('Stranger') };
    const robins = (await identityIds(robin))[0];
    const resolved = Object.fromEntries(
      Object.entries(fields).map(([key, value]) => [key, value === 'robins' ? robins : value]),
    );
    expect((await report(reporters[as]!, resolved)).status).toBe(status);
    expect(await received()).toEqual([]);
  });
});

import { beforeEach, describe, expect, it } from 'vitest';
import { useConnectionsEmulator, type Member } from './fixture.ts';

const { member, call, identityIds, ask, connect, record } = useConnectionsEmulator();

let wren: Member;
let robin: Member;
let id: string;

beforeEach(async () => {
  wren = member('Wren');
  robin = member('Robin');
  id = await connect(wren, robin);
});

const path = (suffix: string) => `/api/mobile/connections/${id}/${suffix}`;

describe('notify levels', () => {
  const DEFAULTS = {
    locationRequests: 'Quietly',
    messages: 'Immediately',
    calls: 'Immediately',
    meetRequests: 'Quietly',
  };

  it('changes one kind for one side and answers all four', async () => {
    expect((await call('GET', path('settings'), wren)).body).toEqual(DEFAULTS);
    const changed = await call('POST', path('settings'), wren, { messages: 'Never' });
    expect(changed.body).toEqual({ ...DEFAULTS, messages: 'Never' });
    const again = await call('POST', path('settings'), wren, { meetRequests: 'Immediately' });
    expect(again.body).toEqual({ ...DEFAULTS, messages: 'Never', meetRequests: 'Immediately' });
    expect((await call('GET', path('settings'), robin)).body).toEqual(DEFAULTS);
  });

  it.each([
    ['no kind', {}],
    ['two kinds', { messages: 'Never', calls: 'Never' }],
    ['an unknown kind', { hugs: 'Never' }],
    ['an unknown kind beside a known one', { hugs: 'Never', calls: 'Never' }],
    ['an unknown level', { calls: 'Loudly' }],
  ])('refuses %s', async (_case, body) => {
    expect((await call('POST', path('settings'), wren, body)).status).toBe(400);
    expect((await call('GET', path('settings'), wren)).body).toEqual(DEFAULTS);
  });
});

describe('location sharing', () => {
  const share = (as: Member, body: object) => call('POST', path('sharing'), as, body);

  it('keeps each side its own sharing, and the other switch until it is sent', async () => {
    const [identityId] = await identityIds(wren);
    expect((await share(wren, { identityId, location: 'Approximate' })).body).toEqual({
      location: 'Approximate',
      locationAnyIdentity: false,
    });
    await share(wren, { identityId, location: 'Precise', locationAnyIdentity: true });
    expect((await share(wren, { identityId: null, location: 'Precise' })).body).toEqual({
      location: 'Precise',
      locationAnyIdentity: true,
    });
    expect((await record(wren, id)).body.sharing).toEqual({
      location: 'Precise',
      locationAnyIdentity: true,
    });
    expect((await record(robin, id)).body.sharing).toEqual({
      location: 'None',
      locationAnyIdentity: false,
    });
  });

  it('records when a member last asked for the other’s location', async () => {
    const asked = await call('POST', path('sharing/request'), wren);
    expect(asked.body.requestedUtc).toMatch(/Z$/);
    expect((await record(wren, id)).body.sharingRequestedUtc).toBe(asked.body.requestedUtc);
    expect((await record(robin, id)).body.sharingRequestedUtc).toBeNull();
  });

  it('refuses sharing as somebody else’s identity, or with a level it does not know', async () => {
    const [robinsIdentity] = await identityIds(robin);
    expect(await share(wren, { identityId: robinsIdentity, location: 'Precise' })).toMatchObject({
      status: 403,
      body: { code: 'identity_not_yours' },
    });
    expect((await share(wren, { identityId: null, location: 'Everywhere' })).status).toBe(400);
  });

  it('waits for an accepted connection', async () => {
    const lark = member('Lark');
    id = (await ask(wren, lark)).body.id;
    for (const [as, suffix, body] of [
      [wren, 'sharing', { identityId: null, location: 'Precise' }],
      [lark, 'sharing/request', undefined],
    ] as const) {
      expect(await call('POST', path(suffix), as, body)).toMatchObject({
        status: 409,
        body: { code: 'connection_not_accepted' },
      });
    }
  });
});

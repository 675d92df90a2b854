import { beforeEach, describe, expect, it } from 'vitest';
import { issueToken } from './accounts.ts';
import { LINKS, useLinksEmulator, type Member } from './links/fixture.ts';

const {
  fixture,
  member,
  call,
  create,
  act,
  identityIds,
  newIdentity,
  invite,
  redeem,
  moveClock,
  record,
} = useLinksEmulator();

let wren: Member;
let robin: Member;

beforeEach(() => {
  wren = member('Wren');
  robin = member('Robin');
});

describe('issuing a link', () => {
  const issue = async (origin: string | undefined) => {
    const response = await fixture.emulator.app.inject({
      method: 'POST',
      url: LINKS,
      headers: { authorization: `Bearer ${wren.token}`, ...(origin ? { origin } : {}) },
      payload: { target: 'identity', identityId: (await identityIds(wren))[0], circleId: null },
    });
    return response.json();
  };

  it('leads a browser page back to its own origin, and the desktop app to its scheme', async () => {
    const page = await issue('http://127.0.0.1:5173');
    expect(page.url).toMatch(/^http:\/\/127\.0\.0\.1:5173\/join\/[A-Za-z0-9_-]{20,64}$/);
    expect(Date.parse(page.expiresUtc) - Date.now()).toBeGreaterThan(29 * 86_400_000);
    expect((await issue('kestrine-app://app')).url).toMatch(/^kestrine:\/\/join\/[\w-]{20,64}$/);
    expect((await issue('http://evil.example')).url).toMatch(/^kestrine:\/\/join\//);
  });

  it.each([
    ['as somebody else’s identity', 'identity', 'robin', 403, 'identity_not_yours'],
    ['to a circle without its id', 'circle', null, 400, 'invalid_request'],
    ['to a circle only organizers share', 'circle', 'circle', 403, 'circle_share_forbidden'],
  ])('is refused %s', async (_case, target, which, status, code) => {
    const circle = await create(robin);
    await act(robin, 'addMember', { circleId: circle.id, body: { playerId: wren.id } });
    const identityId = (await identityIds(which === 'robin' ? robin : wren))[0];
    const circleId = which === 'circle' ? circle.id : null;
    const answer = await call('POST', LINKS, wren, { target, identityId, circleId });
    expect(answer).toMatchObject({ status, body: { code } });
  });
});

describe('a link to connect', () => {
  it('shows who invites, to anyone, until it expires', async () => {
    const token = await invite(wren, null, await newIdentity(wren, 'Night Wren'));
    const preview = await call('GET', `${LINKS}/resolve/${token}`, null);
    expect(preview).toMatchObject({
      status: 200,
      body: { target: 'identity', name: 'Night Wren', circleName: null, wantsPosition: false },
    });
    await moveClock(31);
    expect(await call('GET', `${LINKS}/resolve/${token}`, null)).toMatchObject({
      status: 404,
      body: { code: 'link_not_found' },
    });
    // The sign-in of the taker has aged too; a fresh one meets the expired link.
    const fresh = { id: robin.id, token: issueToken(fixture.emulator.ctx, robin.id) };
    expect((await redeem(fresh, token)).body.code).toBe('link_not_found');
  });

  it('connects the two as the identities each chose, then answers "already"', async () => {
    const night = await newIdentity(wren, 'Night Wren');
    const day = await newIdentity(robin, 'Day Robin');
    const token = await invite(wren, null, night);
    const taken = await redeem(robin, token, day);
    expect(taken.body).toMatchObject({ status: 'ok', name: 'Night Wren', code: null });
    const connection = await record(robin, taken.body.connectionId);
    expect(connection.body).toMatchObject({
      status: 'Accepted',
      other: { nickname: 'Night Wren' },
    });
    const met = connection.body.tags.map((t: { identityId: string }) => t.identityId);
    expect(met).toEqual(expect.arrayContaining([night, day]));
    expect((await redeem(robin, token, day)).body).toMatchObject({
      status: 'already',
      connectionId: taken.body.connectionId,
    });
  });

  it('accepts a request the taker had sent the inviter before', async () => {
    const asked = await call('POST', '/api/mobile/connections/request', robin, {
      targetPlayerId: wren.id,
      identityId: (await identityIds(robin))[0],
    });
    const taken = await redeem(robin, await invite(wren));
    expect(taken.body).toMatchObject({ status: 'ok', connectionId: asked.body.id });
    expect((await record(wren, asked.body.id)).body.status).toBe('Accepted');
  });

  it.each([
    ['the inviter’s own link', 'self', 'connection_self'],
    ['an identity of somebody else', 'foreign', 'identity_not_yours'],
    ['a pair one of them blocked', 'blocked', 'connection_not_found'],
  ])('fails for %s', async (_case, situation, code) => {
    const token = await invite(wren);
    if (situation === 'blocked') {
      const id = (await redeem(robin, token)).body.connectionId;
      await call('POST', `/api/mobile/connections/${id}/block`, wren);
    }
    const taker = situation === 'self' ? wren : robin;
    const identityId = situation === 'foreign' ? (await identityIds(wren))[0] : undefined;
    const taken = await redeem(taker, token, identityId);
    expect(taken).toMatchObject({ status: 200, body: { status: 'failed', code } });
    expect(taken.body.error).toEqual(expect.any(String));
  });
});

describe('a link into a circle', () => {
  it('adds the chosen identity to an invite-only circle, once', async () => {
    const circle = await create(wren, { name: 'Night Choir' });
    const token = await invite(wren, circle.id);
    expect((await call('GET', `${LINKS}/resolve/${token}`, null)).body).toMatchObject({
      target: 'circle',
      name: 'Wren',
      circleName: 'Night Choir',
      circleType: 'FriendGroup',
      circleMemberCount: 1,
    });
    const day = await newIdentity(robin, 'Day Robin');
    const taken = await redeem(robin, token, day);
    expect(taken.body).toMatchObject({ status: 'ok', circleId: circle.id, name: 'Night Choir' });
    const seen = await call('GET', `/api/mobile/circles/${circle.id}`, robin);
    expect(seen.body).toMatchObject({ myRole: 'Member', myIdentity: { id: day } });
    expect((await redeem(robin, token, day)).body).toMatchObject({
      status: 'already',
      circleId: circle.id,
    });
  });

  it('is issued for another member by the test control, into the desktop app', async () => {
    const circle = await create(wren);
    const issued = await call('POST', '/__test/links/issue', null, {
      as: wren.id,
      circleId: circle.id,
    });
    expect(issued.body.url).toMatch(/^kestrine:\/\/join\//);
    const token = issued.body.url.split('/join/')[1];
    expect((await redeem(robin, token)).body).toMatchObject({ status: 'ok', circleId: circle.id });
    const refused = await call('POST', '/__test/links/issue', null, {
      as: robin.id,
      circleId: circle.id,
    });
    expect(refused).toMatchObject({ status: 403, body: { code: 'circle_share_forbidden' } });
  });

  it('leads nowhere once the circle is deleted', async () => {
    const circle = await create(wren);
    const token = await invite(wren, circle.id);
    await call('DELETE', `/api/mobile/circles/${circle.id}`, wren);
    expect((await call('GET', `${LINKS}/resolve/${token}`, null)).status).toBe(404);
  });
});

describe('link tokens', () => {
  it.each([
    ['too short', 'a'.repeat(19)],
    ['too long', 'a'.repeat(65)],
    ['with a dot', `${'a'.repeat(20)}.b`],
  ])('are refused unread when %s', async (_case, token) => {
    for (const [method, path] of [
      ['GET', `resolve/${token}`],
      ['POST', `${token}/remember`],
    ] as const) {
      const answer = await call(method, `${LINKS}/${path}`, null, { platform: 'other' });
      expect(answer).toMatchObject({ status: 400, body: { code: 'invalid_link_token' } });
    }
  });

  it('remember a visit without sign-in, and bump to the link by its id', async () => {
    const issued = await call('POST', LINKS, wren, {
      target: 'identity',
      identityId: (await identityIds(wren))[0],
    });
    const token = issued.body.url.split('/join/')[1];
    const visit = await call('POST', `${LINKS}/${token}/remember`, null, { platform: 'android' });
    expect(visit.status).toBe(204);
    const prefix = issued.body.id.replace(/-/g, '').slice(0, 16).toLowerCase();
    expect(await call('GET', `${LINKS}/bump/${prefix}`, robin)).toMatchObject({
      status: 200,
      body: { token },
    });
    expect((await call('GET', `${LINKS}/bump/${prefix}`, null)).status).toBe(401);
    expect((await call('GET', `${LINKS}/bump/0000000000000000`, robin)).status).toBe(404);
  });
});

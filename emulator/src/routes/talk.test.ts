import { describe, expect, it } from 'vitest';
import { findCall } from '../provider/calls.ts';
import { verifyTalkToken, TALK_API_KEY } from '../provider/index.ts';
import { TALK, useTalkEmulator } from './talk/fixture.ts';

const emulator = useTalkEmulator();
const { call, member, pair, circle, open, start, session, act, identityIds, moveClock } = emulator;
const ctx = () => emulator.fixture.emulator.ctx;

describe('talk credentials', () => {
  it('gives a provider token for an own identity, bound to it, for one hour', async () => {
    const ann = member('Ann');
    const identityId = (await identityIds(ann))[0];
    const answer = await call('GET', `${TALK}/token?identityId=${identityId}`, ann);
    expect(answer.status).toBe(200);
    expect(answer.body).toMatchObject({ apiKey: TALK_API_KEY, userId: identityId });
    expect(verifyTalkToken(ctx(), answer.body.token, TALK_API_KEY)).toBe(identityId);
    await moveClock(61);
    expect(() => verifyTalkToken(ctx(), answer.body.token, TALK_API_KEY)).toThrow(/expired/);
  });

  it("refuses another member's identity", async () => {
    const ann = member('Ann');
    const bob = member('Bob');
    const bobs = (await identityIds(bob))[0];
    const answer = await call('GET', `${TALK}/token?identityId=${bobs}`, ann);
    expect(answer.status).toBe(404);
  });
});

describe('a conversation on a connection', () => {
  it('opens without a session, starts one, lets the other join by voice and ends it', async () => {
    const { ann, bob, target } = await pair();
    const quiet = await open(ann, target);
    expect(quiet.status).toBe(200);
    expect(quiet.body).toMatchObject({ session: null, call: null, targetName: 'Bob' });
    expect(quiet.body.channel).toEqual({ type: 'messaging', id: `connection-${target.targetId}` });
    expect(quiet.body.identities.map((i: { nickname: string }) => i.nickname).sort()).toEqual([
      'Ann',
      'Bob',
    ]);

    const ensured = await call('POST', `${TALK}/sessions/ensure`, ann, target);
    const id = ensured.body.session.id;
    expect(ensured.body.session).toMatchObject({ endedUtc: null, modesUsed: ['Text'] });

    const voice = await open(bob, target, { mode: 'VideoOff' });
    expect(voice.body.session.id).toBe(id);
    expect(voice.body.call).toEqual({ type: 'default', id });
    expect(findCall(ctx(), voice.body.call)?.custom).toMatchObject({
      ks_target_kind: 'Connection',
      ks_target_id: target.targetId,
    });

    const beat = (talkSeconds: number) =>
      call('POST', `${TALK}/heartbeat`, bob, { sessionId: id, mode: 'VideoOff', talkSeconds });
    await beat(40);
    const late = await beat(12);
    const bobs = late.body.participants.find((p: { isMe: boolean }) => p.isMe);
    expect(bobs).toMatchObject({ name: 'Bob', talkSeconds: 40, modesUsed: ['VideoOff'] });
    expect(late.body.modesUsed).toEqual(['Text', 'VideoOff']);

    const ended = await call('POST', `${TALK}/end`, ann, { sessionId: id });
    expect(ended.status).toBe(200);
    expect(ended.body.endedUtc).not.toBeNull();
    expect(findCall(ctx(), voice.body.call)?.endedAt).not.toBeNull();
    expect(emulator.systemKinds(target)).toEqual(['started', 'entered', 'ended']);

    const again = await open(ann, target);
    expect(again.body.session).toBeNull();
  });

  it('lists the sessions a member was in, by mode and target, in pages', async () => {
    const { ann, bob, target } = await pair();
    const first = await start(ann, target);
    await call('POST', `${TALK}/end`, ann, { sessionId: first });
    const second = await start(ann, target);
    await open(bob, target, { mode: 'VideoOn' });
    const list = (as: typeof ann, query: string) => call('GET', `${TALK}/sessions?${query}`, as);

    const all = await list(ann, 'limit=1');
    expect(all.body.items.map((s: { id: string }) => s.id)).toEqual([second]);
    const rest = await list(ann, `limit=1&after=${all.body.nextCursor}`);
    expect(rest.body).toMatchObject({ items: [{ id: first }], nextCursor: null });
    const video = await list(ann, 'modes=VideoOn');
    expect(video.body.items.map((s: { id: string }) => s.id)).toEqual([second]);
    const elsewhere = await list(ann, 'targetKind=Circle&targetId=other');
    expect(elsewhere.body.items).toEqual([]);
    expect((await list(bob, '')).body.items.map((s: { id: string }) => s.id)).toEqual([second]);
  });

  it('leaving a spoken session says so, and the member no longer beats in it', async () => {
    const { ann, bob, target } = await pair();
    const id = await start(ann, target);
    await open(bob, target, { mode: 'VideoOn' });
    expect((await call('POST', `${TALK}/leave`, bob, { sessionId: id })).status).toBe(204);
    const beat = await call('POST', `${TALK}/heartbeat`, bob, {
      sessionId: id,
      mode: 'Text',
      talkSeconds: 0,
    });
    expect(beat.body.code).toBe('talk_not_participant');
    expect(emulator.systemKinds(target)).toEqual(['started', 'entered', 'exited']);
  });
});

describe('talk refusals', () => {
  it.each([
    ['a pending connection', 'pending', 403, 'talk_not_allowed'],
    ["someone else's connection", 'foreign', 404, 'connection_not_found'],
    ['a circle the player is not in', 'outsideCircle', 403, 'talk_not_allowed'],
    ['an introduction', 'introduction', 404, 'introduction_not_found'],
    ['an unknown kind', 'unknownKind', 400, 'invalid_request'],
  ])('opening %s', async (_name, setup, status, code) => {
    const { ann, bob, target } = await pair();
    const carl = member('Carl');
    const pending = (await emulator.ask(carl, ann)).body.id;
    const targets: Record<string, { who: typeof ann; target: object }> = {
      pending: { who: ann, target: { targetKind: 'Connection', targetId: pending } },
      foreign: { who: carl, target },
      outsideCircle: { who: carl, target: await circle(ann, [bob]) },
      introduction: { who: ann, target: { targetKind: 'Introduction', targetId: 'x' } },
      unknownKind: { who: ann, target: { targetKind: 'Room', targetId: 'x' } },
    };
    const { who, target: asked } = targets[setup]!;
    const answer = await open(who, asked, { startIfNone: true });
    expect(answer).toMatchObject({ status, body: { code } });
  });

  it.each([
    ['heartbeat of an ended session', 'heartbeat', 'ann', true, 409, 'talk_session_ended'],
    ['heartbeat of an outsider', 'heartbeat', 'carl', false, 403, 'talk_not_participant'],
    ['ending an ended session', 'end', 'ann', true, 409, 'talk_session_ended'],
    ['reading as an outsider', 'read', 'carl', false, 403, 'talk_not_participant'],
    ['recording an ended session', 'recording/start', 'ann', true, 409, 'talk_session_ended'],
    ['summarising a live session', 'summary', 'ann', false, 409, 'talk_session_live'],
    [
      'stopping a recording never started',
      'recording/stop',
      'ann',
      false,
      409,
      'talk_recording_not_live',
    ],
    ['ending a meeting never begun', 'real-life/end', 'ann', false, 409, 'talk_real_life_not_live'],
  ])('%s', async (_name, what, who, ended, status, code) => {
    const { ann, target } = await pair();
    const members = { ann, carl: member('Carl') };
    const id = await start(ann, target);
    if (ended) await call('POST', `${TALK}/end`, ann, { sessionId: id });
    const as = members[who as keyof typeof members];
    const answer =
      what === 'heartbeat'
        ? await call('POST', `${TALK}/heartbeat`, as, {
            sessionId: id,
            mode: 'Text',
            talkSeconds: 1,
          })
        : what === 'end'
          ? await call('POST', `${TALK}/end`, as, { sessionId: id })
          : what === 'read'
            ? await session(as, id)
            : await act(as, id, what);
    expect(answer).toMatchObject({ status, body: { code } });
  });

  it('refuses an unknown session and a token without sign-in', async () => {
    const ann = member('Ann');
    expect((await session(ann, 'nope')).body.code).toBe('talk_session_not_found');
    expect((await call('GET', `${TALK}/sessions`, null)).status).toBe(401);
  });
});

describe('silence', () => {
  it('ends a session ten quiet minutes after the last sign of life', async () => {
    const { ann, bob, target } = await pair();
    const id = await start(ann, target);
    await moveClock(9);
    await call('POST', `${TALK}/wrote`, bob, { ...target, sentUtc: new Date().toISOString() });
    await moveClock(18);
    expect((await session(ann, id)).body.endedUtc).toBeNull();
    await moveClock(19);
    const ended = (await session(ann, id)).body;
    const lastSign = Date.parse(ended.participants[1].joinedUtc);
    expect(Date.parse(ended.endedUtc) - lastSign).toBe(10 * 60_000);
    expect(emulator.systemKinds(target).at(-1)).toBe('ended');
    const beat = await call('POST', `${TALK}/heartbeat`, ann, {
      sessionId: id,
      mode: 'Text',
      talkSeconds: 0,
    });
    expect(beat.body.code).toBe('talk_session_ended');
  });
});

describe('muting', () => {
  it("lets circle managers withdraw and restore a member's audio, and nobody else", async () => {
    const owner = member('Olga');
    const [pia, quinn] = [member('Pia'), member('Quinn')];
    const target = await circle(owner, [pia, quinn]);
    const id = await start(owner, target);
    const opened = await open(pia, target, { mode: 'VideoOff' });
    const piaUser = (await identityIds(pia))[0]!;
    const grant = () => findCall(ctx(), opened.body.call)?.members.get(piaUser)?.sendAudio;

    const byMember = await act(quinn, id, 'mute', { playerId: pia.id });
    expect(byMember).toMatchObject({ status: 403, body: { code: 'talk_not_participant' } });
    await open(quinn, target);
    expect((await act(quinn, id, 'mute', { playerId: pia.id })).body.code).toBe('talk_not_manager');

    expect((await act(owner, id, 'mute', { playerId: pia.id })).status).toBe(204);
    expect(grant()).toBe(false);
    const read = (await session(owner, id)).body;
    expect(read.canManage).toBe(true);
    expect(read.mutes).toMatchObject([{ playerId: pia.id, byName: 'Olga', forEveryone: true }]);

    await open(pia, target, { mode: 'VideoOn' });
    expect(grant()).toBe(false);
    expect((await act(owner, id, 'unmute', { playerId: pia.id })).status).toBe(204);
    expect(grant()).toBe(true);
    expect(emulator.systemKinds(target).filter((k) => String(k).includes('mute'))).toEqual([
      'muted',
      'unmuted',
    ]);
  });

  it('lets either side of a connection mute the other, and only the one who muted lift it', async () => {
    const { ann, bob, target } = await pair();
    const id = await start(ann, target);
    await open(bob, target, { mode: 'VideoOff' });
    expect((await act(bob, id, 'mute', { playerId: ann.id })).status).toBe(204);
    const mutes = (await session(ann, id)).body.mutes;
    expect(mutes).toMatchObject([{ playerId: ann.id, byPlayerId: bob.id, forEveryone: false }]);
    expect((await act(ann, id, 'unmute', { playerId: ann.id })).body.code).toBe(
      'talk_member_not_found',
    );
    expect((await act(bob, id, 'unmute', { playerId: ann.id })).status).toBe(204);
  });
});

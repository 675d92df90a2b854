import { beforeEach, describe, expect, it } from 'vitest';
import { useProvider, type TestSocket } from './fixture.ts';
import { callStretches, endCall, registerCall, setSendAudio } from './index.ts';

const { connect, ctx } = useProvider();

const CALL = { type: 'default', id: 'session-1' };
const AT = { callType: CALL.type, callId: CALL.id };
const OTHER = { callType: 'default', callId: 'session-2' };
const CUSTOM = { ks_target_kind: 'Connection', ks_target_id: 'conn-1', ks_camera_on: true };

beforeEach(() => {
  registerCall(ctx(), { ...CALL, members: ['wren', 'robin'], custom: CUSTOM });
  registerCall(ctx(), { type: 'default', id: 'session-2', members: ['owl', 'wren'], custom: {} });
});

const ids = (frame: any) => frame.participants.map((p: any) => p.userId).sort();

async function inCall(...users: string[]): Promise<TestSocket[]> {
  const sockets = [];
  for (const user of users) {
    const socket = await connect(user);
    expect((await socket.ask('join_call', AT)).type).toBe('ok');
    sockets.push(socket);
  }
  return sockets;
}

describe('joining', () => {
  it('lets clients join only calls the service registered for them', async () => {
    const owl = await connect('owl');
    const unknown = { callType: 'default', callId: 'made-up' };
    expect((await owl.ask('join_call', unknown)).code).toBe('call_not_found');
    expect((await owl.ask('join_call', AT)).code).toBe('not_call_member');
    expect((await owl.ask('reject_call', { ...AT, reason: 'busy' })).code).toBe('not_call_member');
  });

  it('rings every socket of the others on the first join, and a decline reaches all', async () => {
    const robinDesk = await connect('robin');
    const robinPhone = await connect('robin');
    const [wren] = await inCall('wren');
    for (const socket of [robinDesk, robinPhone]) {
      expect(await socket.next('call.ring')).toMatchObject({
        call: CALL,
        custom: CUSTOM,
        from: { id: 'wren' },
      });
    }
    expect((await robinPhone.ask('reject_call', { ...AT, reason: 'maybe' })).code).toBe(
      'bad_frame',
    );
    await robinPhone.ask('reject_call', { ...AT, reason: 'decline' });
    for (const socket of [wren!, robinDesk]) {
      expect(await socket.next('call.rejected')).toMatchObject({
        userId: 'robin',
        reason: 'decline',
      });
    }
    await wren!.settle();
    expect(wren!.frames.filter((f) => f.type === 'call.ring')).toEqual([]);
  });

  it('lists participants on every change and keeps their stretches', async () => {
    ctx().clock.setOffset(0);
    const [wren, robin] = await inCall('wren', 'robin');
    expect(ids(await wren!.next('call.participants', (f) => f.participants.length === 2))).toEqual([
      'robin',
      'wren',
    ]);
    ctx().clock.setOffset(90_000);
    robin!.close();
    expect(ids(await wren!.next('call.participants', (f) => f.participants.length === 1))).toEqual([
      'wren',
    ]);
    endCall(ctx(), CALL);
    expect(await wren!.next('call.ended')).toEqual({ type: 'call.ended', call: CALL });
    expect((await wren!.ask('join_call', AT)).code).toBe('call_ended');

    const stretches = callStretches(ctx(), CALL);
    expect(stretches.map((s) => s.userId)).toEqual(['wren', 'robin']);
    const robinSeconds =
      (Date.parse(stretches[1]!.leftAt!) - Date.parse(stretches[1]!.joinedAt)) / 1000;
    expect(robinSeconds).toBeGreaterThanOrEqual(90);
    expect(stretches.every((s) => s.leftAt !== null)).toBe(true);
  });
  it('keeps one seat per member, moved to the socket that joined last', async () => {
    const [desk] = await inCall('wren');
    const phone = await connect('wren');
    const joined = await phone.ask('join_call', AT);
    expect(ids(joined.result)).toEqual(['wren']);
    expect(await desk!.next('call.left')).toMatchObject({ call: CALL, reason: 'joined_elsewhere' });
    expect((await desk!.ask('leave_call', AT)).code).toBe('not_in_call');
    desk!.close();
    await desk!.closed;
    await phone.settle();
    expect(callStretches(ctx(), CALL)).toEqual([
      { userId: 'wren', joinedAt: expect.any(String), leftAt: null },
    ]);
  });
});

describe('relaying within a call', () => {
  it('passes signals between participants of the same call only', async () => {
    const [wren, robin] = await inCall('wren', 'robin');
    const owl = await connect('owl');
    await owl.ask('join_call', OTHER);

    const offer = { kind: 'offer', payload: { sdp: 'v=0' } };
    expect((await wren!.ask('signal', { ...AT, to: 'robin', ...offer })).type).toBe('ok');
    expect(await robin!.next('signal')).toEqual({
      type: 'signal',
      call: CALL,
      from: 'wren',
      ...offer,
    });

    const refused = [
      [wren!, { ...AT, to: 'owl' }], // owl is in another call
      [owl, { ...AT, to: 'wren' }], // owl is not in this one
      [owl, { ...OTHER, to: 'wren' }], // wren is a member of the other call but has not joined
      [wren!, { ...AT, to: 'wren' }],
    ] as const;
    for (const [from, fields] of refused) {
      expect((await from.ask('signal', { ...fields, ...offer })).code).toBe('not_in_call');
    }
    expect((await wren!.ask('signal', { ...AT, to: 'robin', kind: 'bye' })).code).toBe('bad_frame');
    await owl.settle();
    expect(owl.frames.filter((f) => f.type === 'signal')).toEqual([]);
  });

  it('stamps the sender of custom events', async () => {
    const [wren, robin] = await inCall('wren', 'robin');
    await robin!.ask('call_event', {
      ...AT,
      name: 'ks_wants_to_speak',
      userId: 'wren',
      data: { at: 1 },
    });
    expect(await wren!.next('call.event')).toEqual({
      type: 'call.event',
      call: CALL,
      userId: 'robin',
      name: 'ks_wants_to_speak',
      data: { at: 1 },
    });
  });
});

describe('the send-audio grant', () => {
  it('is withdrawn for all to see and cannot be turned back on by the member', async () => {
    const [wren, robin] = await inCall('wren', 'robin');
    setSendAudio(ctx(), CALL, 'robin', false);
    for (const socket of [wren!, robin!]) {
      expect(await socket.next('call.send_audio')).toMatchObject({
        call: CALL,
        userId: 'robin',
        allowed: false,
      });
    }
    const listed = await wren!.next('call.participants', (f) =>
      f.participants.some((p: any) => p.userId === 'robin' && !p.audioOn),
    );
    expect(listed.participants.find((p: any) => p.userId === 'robin')).toMatchObject({
      sendAudioAllowed: false,
      audioOn: false,
    });
    expect((await robin!.ask('set_send_audio', { ...AT, enabled: true })).code).toBe(
      'send_audio_not_allowed',
    );

    // Registering the call again (a new open) keeps the mute.
    registerCall(ctx(), { ...CALL, members: ['wren', 'robin'], custom: CUSTOM });
    expect((await robin!.ask('set_send_audio', { ...AT, enabled: true })).code).toBe(
      'send_audio_not_allowed',
    );

    setSendAudio(ctx(), CALL, 'robin', true);
    expect((await robin!.ask('set_send_audio', { ...AT, enabled: true })).type).toBe('ok');
  });
});

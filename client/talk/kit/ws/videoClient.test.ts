import { describe, expect, it } from 'vitest';
import { FakeSocket, ME, REF, participant, videoFixture } from './callFixture';
import { ProviderError, type ProviderSocket } from './providerSocket';
import { createVideoClient } from './videoClient';

const OPTIONS = {
  apiKey: 'ks-emulator',
  user: ME,
  userType: 'authenticated',
  rejectCallWhenBusy: true,
} as const;

const OTHER = { type: 'default', id: 'c2' };

async function joinedFixture(options: Parameters<typeof videoFixture>[0] = {}) {
  const fixture = await videoFixture(options);
  fixture.answerJoin([participant('bob'), participant(ME.id)]);
  await fixture.client.call(REF).join();
  return fixture;
}

describe('the video client', () => {
  it('is connecting until its socket opens, and disconnected when the provider refuses it', async () => {
    const open = (opening: Promise<ProviderSocket>) =>
      createVideoClient(
        { ...OPTIONS, tokenProvider: async () => 'token' },
        { url: 'ws://127.0.0.1/provider', iceServers: [] },
        { openSocket: () => opening },
      );
    const pending = open(new Promise(() => undefined));
    const refused = open(Promise.reject(new ProviderError('token_refused', 'expired')));
    const opened = open(Promise.resolve(new FakeSocket()));
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect([pending.state, refused.state, opened.state]).toEqual([
      'connecting',
      'disconnected',
      'connected',
    ]);
    await expect(refused.call(REF).join()).rejects.toMatchObject({ code: 'token_refused' });
  });

  it('gives one call instance per type and id', async () => {
    const { client } = await videoFixture();
    const call = client.call({ type: 'default', id: 'c1' });
    expect(client.call({ type: 'default', id: 'c1' })).toBe(call);
    expect(client.call({ type: 'livestream', id: 'c1' })).not.toBe(call);
    expect(client.call({ type: 'default', id: 'c2' })).not.toBe(call);
  });

  it('lists a call that rings, with who rings and whether the camera starts on', async () => {
    const { client, ring } = await videoFixture();
    let notified = 0;
    client.subscribe(() => notified++);
    ring(REF, { ks_camera_on: true, ks_target_kind: 'Connection' });
    expect(client.calls).toEqual([client.call(REF)]);
    const call = client.calls[0]!;
    expect(call.state).toBe('ringing');
    expect(call.ringingFrom).toEqual({ id: 'bob', name: 'Bob', image: null });
    expect(call.cameraStartsOn).toBe(true);
    expect(call.custom.ks_target_kind).toBe('Connection');
    expect(notified).toBe(1);
  });

  it.each([
    { rejectCallWhenBusy: true, busy: true, rejected: true },
    { rejectCallWhenBusy: false, busy: true, rejected: false },
    { rejectCallWhenBusy: true, busy: false, rejected: false },
  ])(
    'answers a ring with busy only when asked to and in another call (%o)',
    async ({ rejectCallWhenBusy, busy, rejected }) => {
      const fixture = busy ? await joinedFixture({ rejectCallWhenBusy }) : await videoFixture();
      fixture.ring(OTHER);
      await Promise.resolve();
      const rejections = fixture.socket.sentOf('reject_call');
      expect(rejections).toEqual(
        rejected
          ? [{ type: 'reject_call', callType: 'default', callId: 'c2', reason: 'busy' }]
          : [],
      );
      expect(fixture.client.call(OTHER).state).toBe(rejected ? 'idle' : 'ringing');
    },
  );

  it('takes the joined call back after the socket resumes, with fresh peer connections', async () => {
    const fixture = await joinedFixture({ rejectCallWhenBusy: false });
    const { socket, client, meshes, answerJoin } = fixture;
    fixture.ring(OTHER);
    answerJoin([participant('bob'), participant('carol'), participant(ME.id)]);
    socket.resume();
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(socket.sentOf('join_call').map((f) => f.callId)).toEqual(['c1', 'c1']);
    expect(meshes).toHaveLength(2);
    expect(meshes[0]!.closed).toBe(true);
    expect(meshes[1]!.connected).toEqual(['bob', 'carol']);
    expect(client.call(REF).state).toBe('joined');
    expect(client.call(OTHER).state).toBe('ringing');
  });

  it.each([
    { code: 'call_ended', state: 'left' },
    { code: 'not_call_member', state: 'left' },
    { code: 'disconnected', state: 'joined' },
  ])('after a resume whose join is refused ($code) the call is $state', async ({ code, state }) => {
    const { socket, client } = await joinedFixture();
    socket.answers.join_call = () => {
      throw new ProviderError(code, code);
    };
    socket.resume();
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(client.call(REF).state).toBe(state);
    expect(client.calls.length).toBe(state === 'joined' ? 1 : 0);
  });

  it('stays left when the call is left while it is being taken back', async () => {
    const { socket, client } = await joinedFixture();
    socket.resume();
    await client.call(REF).leave();
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(client.call(REF).state).toBe('left');
    expect(socket.sentOf('join_call')).toHaveLength(2);
    expect(socket.sentOf('leave_call')).toHaveLength(2);
  });

  it('leaves the joined call and closes its socket on disconnect', async () => {
    const { socket, client, lastMesh } = await joinedFixture();
    await client.disconnect();
    expect(socket.sentOf('leave_call')).toEqual([
      { type: 'leave_call', callType: 'default', callId: 'c1' },
    ]);
    expect(lastMesh().closed).toBe(true);
    expect(socket.closed).toBe(true);
    expect(client.state).toBe('disconnected');
  });
});

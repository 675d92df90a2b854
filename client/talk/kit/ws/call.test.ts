import { afterEach, describe, expect, it, vi } from 'vitest';
import { FakeTrack, ME, REF, fakeStream, participant, videoFixture } from './callFixture';
import { ProviderError } from './providerSocket';

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

async function joined(people = [participant('bob'), participant(ME.id)], microphone = false) {
  const fixture = await videoFixture();
  fixture.answerJoin(people);
  const call = fixture.client.call(REF);
  if (microphone) await call.setMicrophone(true);
  await call.join();
  return { ...fixture, call };
}

afterEach(() => vi.useRealTimers());

describe('joining and leaving', () => {
  it('joins with the provider’s participants and offers only to those already there', async () => {
    const fixture = await videoFixture();
    fixture.answerJoin([participant('bob'), participant(ME.id)], { ks_camera_on: true });
    const call = fixture.client.call(REF);
    await call.join();
    expect(fixture.socket.sentOf('join_call')).toEqual([
      { type: 'join_call', callType: 'default', callId: 'c1' },
    ]);
    expect(call.state).toBe('joined');
    expect(call.cameraStartsOn).toBe(true);
    expect(call.participants.map((p) => [p.userId, p.isLocal])).toEqual([
      ['bob', false],
      ['me', true],
    ]);
    expect(call.localParticipant?.userId).toBe('me');
    const mesh = fixture.lastMesh();
    expect(mesh.connected).toEqual(['bob']);

    // Carol joins after us: she offers, we wait. Bob leaves: his link goes.
    fixture.socket.emit({
      type: 'call.participants',
      call: REF,
      participants: [participant(ME.id), participant('carol')],
    });
    expect(mesh.connected).toEqual(['bob']);
    expect(mesh.kept).toEqual(['carol']);
  });

  it.each([
    { from: 'ringing', frame: { type: 'call.ended' }, state: 'left' },
    { from: 'joined', frame: { type: 'call.ended' }, state: 'left' },
    { from: 'joined', frame: { type: 'call.left', reason: 'joined_elsewhere' }, state: 'left' },
    { from: 'ringing', frame: { type: 'call.participants', participants: [] }, state: 'left' },
    {
      from: 'ringing',
      frame: { type: 'call.rejected', userId: ME.id, reason: 'decline' },
      state: 'left',
    },
    {
      from: 'ringing',
      frame: { type: 'call.rejected', userId: 'carol', reason: 'busy' },
      state: 'ringing',
    },
    { from: 'joined', frame: { type: 'call.ring', from: { id: 'bob' } }, state: 'joined' },
  ])('goes from $from to $state on $frame.type', async ({ from, frame, state }) => {
    const fixture = from === 'joined' ? await joined() : await videoFixture();
    if (from === 'ringing') fixture.ring();
    fixture.socket.emit({ ...frame, call: REF });
    expect(fixture.client.call(REF).state).toBe(state);
  });

  it('lets go of the mesh, the speaking monitor and the devices once left', async () => {
    const { call, socket, lastMesh, monitors, tracks } = await joined(undefined, true);
    socket.emit({ type: 'call.ended', call: REF });
    expect(lastMesh().closed).toBe(true);
    expect(monitors[0]!.stopped).toBe(true);
    expect(tracks[0]!.readyState).toBe('ended');
    expect(call.microphoneOn).toBe(false);
    expect(socket.sentOf('leave_call')).toEqual([]);
  });

  it('leaves a join still under way as soon as it is answered', async () => {
    const fixture = await videoFixture();
    fixture.answerJoin([participant(ME.id)]);
    const call = fixture.client.call(REF);
    const joining = call.join();
    expect(call.state).toBe('joining');
    await call.leave();
    expect(call.state).toBe('left');
    await joining;
    expect(fixture.socket.sentOf('leave_call')).toHaveLength(1);
    expect(call.state).toBe('left');
  });

  it.each([
    { code: 'call_ended', state: 'left' },
    { code: 'not_call_member', state: 'ringing' },
  ])('after a refused join ($code) it is $state', async ({ code, state }) => {
    const fixture = await videoFixture();
    fixture.ring();
    fixture.socket.answers.join_call = () => {
      throw new ProviderError(code, code);
    };
    const call = fixture.client.call(REF);
    await expect(call.join()).rejects.toMatchObject({ code });
    expect(call.state).toBe(state);
  });

  it('declines a ringing call', async () => {
    const { client, socket, ring } = await videoFixture();
    ring();
    await client.call(REF).reject('decline');
    expect(client.call(REF).state).toBe('left');
    expect(socket.sentOf('reject_call')).toEqual([
      { type: 'reject_call', callType: 'default', callId: 'c1', reason: 'decline' },
    ]);
  });
});

describe('the send-audio grant', () => {
  it('stops sending at once when withdrawn, holds the microphone, and turns nothing on when given back', async () => {
    const { call, socket, lastMesh, tracks, monitors, getUserMedia } = await joined(
      undefined,
      true,
    );
    const mic = tracks[0]!;
    expect(lastMesh().options.localTrack('audio')).toBe(mic);

    socket.emit({ type: 'call.send_audio', call: REF, userId: ME.id, allowed: false });
    expect(call.sendAudioAllowed).toBe(false);
    expect(call.microphoneOn).toBe(false);
    expect(lastMesh().localTracks.audio).toBeNull();
    expect(lastMesh().options.localTrack('audio')).toBeNull();
    // Held, not released: speaking into it is still noticed.
    expect(mic.readyState).toBe('live');
    expect(monitors[0]!.sources.get(ME.id)).toBe(mic);
    await expect(call.setMicrophone(true)).rejects.toMatchObject({
      code: 'send_audio_not_allowed',
    });
    expect(getUserMedia).toHaveBeenCalledTimes(1);

    socket.emit({ type: 'call.send_audio', call: REF, userId: ME.id, allowed: true });
    expect(call.sendAudioAllowed).toBe(true);
    expect(call.microphoneOn).toBe(false);
    expect(lastMesh().localTracks.audio).toBeNull();
    expect(mic.readyState).toBe('ended');
  });

  it('holds the microphone when joining a call that does not let us send audio', async () => {
    const { call, lastMesh } = await joined(
      [participant('bob'), participant(ME.id, { sendAudioAllowed: false, audioOn: false })],
      true,
    );
    expect(call.sendAudioAllowed).toBe(false);
    expect(call.microphoneOn).toBe(false);
    expect(call.localParticipant?.sendAudioAllowed).toBe(false);
    expect(lastMesh().localTracks.audio).toBeNull();
  });

  it('holds the microphone when the provider refuses turning it on', async () => {
    const { call, socket } = await joined();
    socket.answers.set_send_audio = () => {
      throw new ProviderError('send_audio_not_allowed', 'no');
    };
    await expect(call.setMicrophone(true)).rejects.toMatchObject({
      code: 'send_audio_not_allowed',
    });
    expect(call.microphoneOn).toBe(false);
    expect(call.sendAudioAllowed).toBe(false);
  });

  it.each([
    { micBeforeJoin: false, providerAudioOn: true, reported: [false] },
    { micBeforeJoin: true, providerAudioOn: true, reported: [] },
    { micBeforeJoin: true, providerAudioOn: false, reported: [true] },
  ])(
    'tells the provider whether audio is sent after joining (%o)',
    async ({ micBeforeJoin, providerAudioOn, reported }) => {
      const { socket } = await joined(
        [participant(ME.id, { audioOn: providerAudioOn })],
        micBeforeJoin,
      );
      await settle();
      expect(socket.sentOf('set_send_audio').map((f) => f.enabled)).toEqual(reported);
    },
  );
});

describe('remote audio', () => {
  async function withBobsAudio() {
    const fixture = await joined();
    const bobAudio = new FakeTrack('audio');
    fixture.lastMesh().media.set('bob', { audio: fakeStream(bobAudio), video: null });
    fixture.lastMesh().options.onMedia();
    return { ...fixture, bobAudio };
  }

  it.each([
    { allowed: true, audioOn: true, here: true, plays: true },
    { allowed: false, audioOn: false, here: true, plays: false },
    { allowed: true, audioOn: false, here: true, plays: false },
    { allowed: true, audioOn: true, here: false, plays: false },
  ])(
    'plays a participant’s audio only while the provider and we let it (%o)',
    async ({ allowed, audioOn, here, plays }) => {
      const { call, socket, bobAudio } = await withBobsAudio();
      call.setRemoteAudio('bob', here);
      socket.emit({
        type: 'call.participants',
        call: REF,
        participants: [
          participant('bob', { sendAudioAllowed: allowed, audioOn }),
          participant(ME.id),
        ],
      });
      expect(bobAudio.enabled).toBe(plays);
      expect(call.participants.find((p) => p.userId === 'bob')?.remoteAudioEnabled).toBe(here);
    },
  );

  it('drops a participant’s audio as soon as their grant is withdrawn', async () => {
    const { call, socket, bobAudio } = await withBobsAudio();
    socket.emit({ type: 'call.send_audio', call: REF, userId: 'bob', allowed: false });
    expect(bobAudio.enabled).toBe(false);
    expect(call.participants.find((p) => p.userId === 'bob')?.audioOn).toBe(false);
  });
});

describe('speaking and custom events', () => {
  it('marks who speaks and the dominant speaker', async () => {
    const { call, monitors } = await joined();
    monitors[0]!.hear('bob');
    expect(call.dominantSpeaker?.userId).toBe('bob');
    expect(call.participants.map((p) => p.speaking)).toEqual([true, false]);
  });

  it('hands on custom events with the sender the provider stamped', async () => {
    const { call, socket } = await joined();
    const events: unknown[] = [];
    call.onEvent((event) => events.push(event));
    socket.emit({
      type: 'call.event',
      call: REF,
      userId: 'bob',
      name: 'ks_wants_to_speak',
      data: { at: 1 },
    });
    expect(events).toEqual([{ userId: 'bob', name: 'ks_wants_to_speak', data: { at: 1 } }]);
    await call.sendEvent('ks_wants_to_speak');
    expect(socket.sentOf('call_event')).toEqual([
      {
        type: 'call_event',
        callType: 'default',
        callId: 'c1',
        name: 'ks_wants_to_speak',
        data: null,
      },
    ]);
  });

  it('passes signals to the mesh and the mesh’s signals to the provider', async () => {
    const { socket, lastMesh } = await joined();
    socket.emit({
      type: 'signal',
      call: REF,
      from: 'bob',
      kind: 'offer',
      payload: { session: 's' },
    });
    expect(lastMesh().received).toEqual([
      { from: 'bob', kind: 'offer', payload: { session: 's' } },
    ]);
    lastMesh().options.send('bob', 'answer', { session: 's' });
    await settle();
    expect(socket.sentOf('signal')).toEqual([
      {
        type: 'signal',
        callType: 'default',
        callId: 'c1',
        to: 'bob',
        kind: 'answer',
        payload: { session: 's' },
      },
    ]);
  });
});

describe('devices', () => {
  it('switches the camera on for every peer and off again, releasing it', async () => {
    const { call, lastMesh, tracks } = await joined();
    await call.setCamera(true);
    const camera = tracks[0]!;
    expect(call.cameraOn).toBe(true);
    expect(lastMesh().localTracks.video).toBe(camera);
    expect(call.localParticipant?.videoStream?.getTracks()).toEqual([camera]);
    await call.setCamera(false);
    expect(lastMesh().localTracks.video).toBeNull();
    expect(camera.readyState).toBe('ended');
    expect(call.localParticipant?.videoOn).toBe(false);
  });

  it('fails a switch when the device refuses', async () => {
    const { call, getUserMedia } = await joined();
    getUserMedia.mockRejectedValueOnce(new Error('Permission denied'));
    await expect(call.setMicrophone(true)).rejects.toThrow('Permission denied');
    expect(call.microphoneOn).toBe(false);
  });

  it('fails a switch when the device does not answer in time, and stops it if it answers later', async () => {
    const { call, getUserMedia } = await joined();
    vi.useFakeTimers();
    const late = new FakeTrack('video');
    let answer: (stream: MediaStream) => void = () => undefined;
    getUserMedia.mockImplementationOnce(() => new Promise((resolve) => (answer = resolve)));
    const switching = call.setCamera(true);
    const failed = expect(switching).rejects.toThrow('did not answer in time');
    await vi.advanceTimersByTimeAsync(1000);
    await failed;
    answer(fakeStream(late));
    await vi.advanceTimersByTimeAsync(0);
    expect(late.readyState).toBe('ended');
    expect(call.cameraOn).toBe(false);
  });
});

// @vitest-environment node
// The video client against the emulator's real provider: ringing, joining, the later joiner's
// offers, relayed signals and events, the service's mute, and rejoining after the token ran out.
// Node has no peer connections, so the mesh and the speaking monitor are the recording fakes.
import WebSocket from 'ws';
import { emulatorForThisFile } from '../../../foundation/session/testEmulator';
import type { CallRef, KitUser, VideoClient } from '../types';
import { FakeMesh, FakeMonitor, FakeTrack, fakeStream } from './callFixture';
import { openProviderSocket } from './openProviderSocket';
import { linkedPairTalking } from './emulatorPair';
import { createVideoClient } from './videoClient';

const emulator = emulatorForThisFile(() => {});
const HOUR_MS = 60 * 60 * 1000;

interface Member {
  user: KitUser;
  playerId: string;
  token: string;
}

let pairs = 0;
async function twoMembersInACall(): Promise<{
  ada: Member;
  bo: Member;
  ref: CallRef;
  sessionId: string;
}> {
  pairs++;
  const { a, b, opened } = await linkedPairTalking(emulator(), [`Ada ${pairs}`, `Bo ${pairs}`], {
    mode: 'VideoOn',
    startIfNone: true,
  });
  const member = (m: typeof a, name: string): Member => ({
    user: { id: m.identityId, name, image: null },
    playerId: m.id,
    token: m.token,
  });
  return {
    ada: member(a, 'Ada'),
    bo: member(b, 'Bo'),
    ref: { type: opened.call.type, id: opened.call.id },
    sessionId: opened.session.id,
  };
}

const clients: VideoClient[] = [];
afterEach(async () => {
  for (const client of clients.splice(0)) await client.disconnect();
});

function videoClient(member: Member) {
  const meshes: FakeMesh[] = [];
  const client = createVideoClient(
    {
      apiKey: 'ks-emulator',
      user: member.user,
      userType: 'authenticated',
      rejectCallWhenBusy: true,
      tokenProvider: async () =>
        (
          await emulator().call<{ token: string }>('POST', '/__test/talk/token', {
            userId: member.user.id,
          })
        ).token,
    },
    { url: `${emulator().base.replace(/^http/, 'ws')}/provider`, iceServers: [] },
    {
      openSocket: (options) =>
        openProviderSocket(
          { ...options, WebSocketImpl: WebSocket as unknown as typeof globalThis.WebSocket },
          { requestWaitMs: 10_000, backoff: { firstMs: 10, maxMs: 50 } },
        ),
      getUserMedia: async () => fakeStream(new FakeTrack('audio')),
      createMesh: (options) => {
        const mesh = new FakeMesh(options);
        meshes.push(mesh);
        return mesh;
      },
      createSpeakingMonitor: (onChange) => new FakeMonitor(onChange),
    },
  );
  clients.push(client);
  return { client, meshes, lastMesh: () => meshes[meshes.length - 1]! };
}

async function bothJoined() {
  const setting = await twoMembersInACall();
  const ada = videoClient(setting.ada);
  const bo = videoClient(setting.bo);
  await vi.waitFor(() =>
    expect([ada.client.state, bo.client.state]).toEqual(['connected', 'connected']),
  );
  await ada.client.call(setting.ref).join();
  await vi.waitFor(() => expect(bo.client.calls.map((c) => c.state)).toEqual(['ringing']));
  await bo.client.call(setting.ref).setMicrophone(true);
  await bo.client.call(setting.ref).join();
  return { ...setting, adaSide: ada, boSide: bo };
}

describe('the video client against the provider', () => {
  it('rings the other member, and the later joiner offers to the one already there', async () => {
    const { ada, ref, adaSide, boSide } = await bothJoined();
    const rung = boSide.client.call(ref);
    expect(rung.state).toBe('joined');
    expect(rung.cameraStartsOn).toBe(true);
    expect(boSide.lastMesh().connected).toEqual([ada.user.id]);
    expect(adaSide.lastMesh().connected).toEqual([]);
    await vi.waitFor(() =>
      expect(
        adaSide.client
          .call(ref)
          .participants.map((p) => p.name)
          .sort(),
      ).toEqual(['Ada', 'Bo']),
    );
  });

  it('relays signals and custom events with the sender the provider knows', async () => {
    const { ada, bo, ref, adaSide, boSide } = await bothJoined();
    const heard: unknown[] = [];
    adaSide.client.call(ref).onEvent((event) => heard.push(event));
    boSide.lastMesh().options.send(ada.user.id, 'offer', { session: 's1' });
    await boSide.client.call(ref).sendEvent('ks_wants_to_speak', { loud: true });
    await vi.waitFor(() => {
      expect(adaSide.lastMesh().received).toEqual([
        { from: bo.user.id, kind: 'offer', payload: { session: 's1' } },
      ]);
      expect(heard).toEqual([
        { userId: bo.user.id, name: 'ks_wants_to_speak', data: { loud: true } },
      ]);
    });
  });

  it('holds the microphone of a member the other one muted, on both sides', async () => {
    const { ada, bo, ref, sessionId, adaSide, boSide } = await bothJoined();
    const boCall = boSide.client.call(ref);
    expect(boCall.microphoneOn).toBe(true);
    await emulator().call(
      'POST',
      `/api/mobile/talk/sessions/${sessionId}/mute`,
      { playerId: bo.playerId },
      ada.token,
    );
    await vi.waitFor(() => {
      expect([boCall.sendAudioAllowed, boCall.microphoneOn]).toEqual([false, false]);
      const seen = adaSide.client.call(ref).participants.find((p) => p.userId === bo.user.id);
      expect([seen?.sendAudioAllowed, seen?.audioOn]).toEqual([false, false]);
    });
    expect(boSide.lastMesh().localTracks.audio).toBeNull();
    await expect(boCall.setMicrophone(true)).rejects.toMatchObject({
      code: 'send_audio_not_allowed',
    });
  });

  it('takes the call back with fresh links after the sockets came back with new tokens', async () => {
    const { ref, adaSide, boSide } = await bothJoined();
    await emulator().control('clock', { offsetMs: HOUR_MS });
    await vi.waitFor(() => {
      expect([adaSide.meshes.length, boSide.meshes.length]).toEqual([2, 2]);
      expect(adaSide.client.call(ref).participants).toHaveLength(2);
      expect(boSide.client.call(ref).participants).toHaveLength(2);
    }, 10_000);
    expect(adaSide.meshes[0]!.closed).toBe(true);
    // Whoever came back second offered to the other.
    const offers = [adaSide.lastMesh().connected.length, boSide.lastMesh().connected.length];
    expect(offers.sort()).toEqual([0, 1]);
    expect(boSide.client.call(ref).state).toBe('joined');
  });
});

// The fake kit stands in for the provider in other tests, so it must behave like one where those
// tests lean on it: live messages between users, connect outcomes, ringing and the audio grant.
import type { KitUser } from '../types';
import { createFakeKit } from './fakeKit';

const ENDPOINT = { url: 'ws://fake', iceServers: [] };
const ada: KitUser = { id: 'ada', name: 'Ada', image: null };
const bo: KitUser = { id: 'bo', name: 'Bo', image: null };
const room = { type: 'messaging', id: 'room' };
const callRef = { type: 'default', id: 'room' };
const token = async () => 'token';

function videoOptions(user: KitUser, rejectCallWhenBusy = false) {
  return {
    apiKey: 'k',
    user,
    userType: 'authenticated' as const,
    tokenProvider: token,
    rejectCallWhenBusy,
  };
}

describe('the fake kit', () => {
  it('carries messages live between two users watching one channel, and deletes them', async () => {
    const fake = createFakeKit();
    const first = fake.chatClient('k', ENDPOINT);
    const second = fake.anotherChatClient('k');
    await first.connectUser(ada, token);
    await second.connectUser(bo, token);
    const heard: string[] = [];
    second.onMessage((m) => heard.push(m.text ?? ''));
    await first.channel(room).watch();
    await second.channel(room).watch();

    const sent = await first.channel(room).send({ text: 'hello', custom: { ks_x: 1, mood: 'ok' } });
    expect(second.channel(room).messages.map((m) => m.text)).toEqual(['hello']);
    expect(sent.custom).toEqual({ mood: 'ok' });
    expect(heard).toEqual(['hello']);

    await expect(second.channel(room).deleteMessage(sent.id)).rejects.toThrow('not_own_message');
    await first.channel(room).deleteMessage(sent.id);
    expect(second.channel(room).messages[0]!.text).toBeNull();
  });

  it('catches up after a reconnect with a fresh token and fails a send when told to', async () => {
    const fake = createFakeKit();
    const client = fake.chatClient('k', ENDPOINT);
    let given = 0;
    await client.connectUser(ada, async () => `token-${++given}`);
    await client.channel(room).watch();
    const reconnecting = client.reconnect();
    fake.chat.post(room, { text: 'while away' });
    expect(client.channel(room).messages).toEqual([]);
    await reconnecting;
    expect([client.state, client.token]).toEqual(['connected', 'token-2']);
    expect(client.channel(room).messages.map((m) => m.text)).toEqual(['while away']);

    fake.chat.failNext('send', 'offline');
    await expect(client.channel(room).send({ text: 'x' })).rejects.toThrow('offline');
    await expect(client.channel(room).send({ text: 'y' })).resolves.toMatchObject({ text: 'y' });
  });

  it('pages older messages in', async () => {
    const fake = createFakeKit();
    for (let i = 0; i < 60; i++) fake.chat.post(room, { text: `line ${i}` });
    const client = fake.chatClient('k', ENDPOINT);
    await client.connectUser(ada, token);
    const channel = client.channel(room);
    await channel.watch();
    expect([channel.messages.length, channel.hasMore]).toEqual([50, true]);
    expect(await channel.loadOlder()).toBe(10);
    expect(channel.messages[0]!.text).toBe('line 0');
    expect(channel.hasMore).toBe(false);
  });

  it('fails, holds and records connects in the order the app asked', async () => {
    const fake = createFakeKit();
    const client = fake.chatClient('k', ENDPOINT);
    fake.failNextConnect('no network');
    await expect(client.connectUser(ada, token)).rejects.toThrow('no network');
    expect([client.user, client.state]).toEqual([ada, 'disconnected']);

    const held = fake.holdNextConnect();
    const connecting = client.connectUser(bo, token);
    await vi.waitFor(() => expect(held.reached).toBe(true));
    expect(client.state).toBe('connecting');
    held.succeed();
    await connecting;
    expect(client.state).toBe('connected');

    const video = fake.createVideoClient(videoOptions(bo), ENDPOINT);
    await video.disconnect();
    await client.disconnectUser();
    expect(fake.records.map((r) => r.kind)).toEqual([
      'chat.connectUser',
      'chat.connectUser',
      'video.create',
      'video.disconnect',
      'chat.disconnectUser',
    ]);
  });

  it('rejects a connect overtaken by a disconnect', async () => {
    const fake = createFakeKit();
    const client = fake.chatClient('k', ENDPOINT);
    const held = fake.holdNextConnect();
    const connecting = client.connectUser(ada, token);
    await client.disconnectUser();
    held.succeed();
    await expect(connecting).rejects.toThrow('disconnected');
    expect(client.state).toBe('disconnected');
  });

  it('rings, joins, holds the microphone without the grant and ends calls', async () => {
    const fake = createFakeKit();
    const client = fake.createVideoClient(videoOptions(bo), ENDPOINT);
    fake.video.ring(callRef, ada);
    const call = client.call(callRef);
    expect([call.state, call.ringingFrom, client.calls]).toEqual(['ringing', ada, [call]]);

    await call.join();
    expect(call.participants.map((p) => [p.userId, p.isLocal])).toEqual([
      ['ada', false],
      ['bo', true],
    ]);
    await call.setMicrophone(true);
    fake.video.setSendAudio(callRef, 'bo', false);
    expect([call.microphoneOn, call.sendAudioAllowed, call.localParticipant!.audioOn]).toEqual([
      false,
      false,
      false,
    ]);
    await expect(call.setMicrophone(true)).rejects.toThrow();

    fake.video.end(callRef);
    expect([call.state, client.calls]).toEqual(['left', []]);
  });

  it('answers a ring with busy while another call is joined', async () => {
    const fake = createFakeKit();
    const client = fake.createVideoClient(videoOptions(bo, true), ENDPOINT);
    await client.call({ type: 'default', id: 'other' }).join();
    fake.video.ring(callRef, ada);
    expect(client.call(callRef).state).toBe('left');
    expect(fake.video.rejections(callRef)).toEqual([{ userId: 'bo', reason: 'busy' }]);
  });
});

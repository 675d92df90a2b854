import { ChatRoot, VideoRoot } from '../ws/roots';
import type { KitEndpoint, TalkKit, VideoClientOptions } from '../types';
import { ConnectControls, type KitRecord } from './controls';
import { FakeChatClient, FakeChatHub } from './fakeChat';
import { FakeVideoClient, FakeVideoHub } from './fakeVideo';

// A whole talk kit in memory, for tests of the code that uses the kit:
//
//   const fake = createFakeKit();
//   vi.mock('../talk/kit', () => ({ loadTalkKit: async () => fake }));   // or hand `fake` over
//   fake.failNextConnect('no network');           // the next connectUser rejects with that Error
//   const held = fake.holdNextConnect();          // the next connectUser waits for
//   held.succeed();  /  held.fail('message');     //   the test to settle it
//   fake.chat.post(ref, { text: 'hi' }, user);    // a message arrives live for every member
//   fake.chat.setMembers(ref, ids)                // else whoever watches or sends is a member
//   fake.chat.failNext('send', 'offline')         // also 'watch', 'loadOlder', 'delete'
//   await client.reconnect()                      // a drop and resume: fresh token, catch-up
//   fake.video.ring(callRef, caller);             // every other user's video client rings
//   fake.video.join / leave / end / setSendAudio / setSpeaking / sendEvent / failDevice
//   fake.records                                  // connectUser, disconnectUser, createVideoClient,
//                                                 //   disconnect, in the order they were called
//   fake.chatClients, fake.videoClients           // every client made, to inspect state and token
//   fake.anotherChatClient()                      // a second user's chat client on the same hub

export interface FakeKit extends TalkKit {
  chatClient(apiKey: string, endpoint: KitEndpoint): FakeChatClient;
  createVideoClient(options: VideoClientOptions, endpoint: KitEndpoint): FakeVideoClient;
  readonly chat: FakeChatHub;
  readonly video: FakeVideoHub;
  readonly records: KitRecord[];
  readonly chatClients: FakeChatClient[];
  readonly videoClients: FakeVideoClient[];
  failNextConnect: ConnectControls['failNextConnect'];
  holdNextConnect: ConnectControls['holdNextConnect'];
  failConnects: ConnectControls['failConnects'];
  /** A further chat client on the same hub, for a second user in one test. */
  anotherChatClient(apiKey?: string): FakeChatClient;
}

export type { KitRecord, HeldConnect } from './controls';
export { FAKE_SERVICE_USER } from './fakeChat';

export function createFakeKit(): FakeKit {
  const chat = new FakeChatHub();
  const video = new FakeVideoHub();
  const controls = new ConnectControls();
  const records: KitRecord[] = [];
  const record = (entry: KitRecord) => void records.push(entry);
  const chatClients: FakeChatClient[] = [];
  const videoClients: FakeVideoClient[] = [];
  const chatByKey = new Map<string, FakeChatClient>();

  return {
    chat,
    video,
    records,
    chatClients,
    videoClients,
    failNextConnect: (message) => controls.failNextConnect(message),
    holdNextConnect: () => controls.holdNextConnect(),
    failConnects: (message) => controls.failConnects(message),
    anotherChatClient(apiKey = 'fake-key') {
      const client = new FakeChatClient(apiKey, chat, controls, record);
      chatClients.push(client);
      return client;
    },
    chatClient(apiKey: string, _endpoint: KitEndpoint) {
      let client = chatByKey.get(apiKey);
      if (!client) {
        client = new FakeChatClient(apiKey, chat, controls, record);
        chatByKey.set(apiKey, client);
        chatClients.push(client);
      }
      return client;
    },
    createVideoClient(options: VideoClientOptions, _endpoint: KitEndpoint) {
      record({ kind: 'video.create', options });
      const client = new FakeVideoClient(options, video, record);
      videoClients.push(client);
      return client;
    },
    ChatRoot,
    VideoRoot,
  };
}

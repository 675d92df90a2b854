// @vitest-environment node
// The chat client against the emulator's real provider: two members of one connection talk live,
// page back, delete, and come back after an expired token or a dropped socket.
import WebSocket from 'ws';
import { emulatorForThisFile } from '../../../foundation/session/testEmulator';
import type { ChannelRef, ChatChannel, KitUser, TokenProvider } from '../types';
import { SocketChatClient } from './chatClient';
import { linkedPairTalking } from './emulatorPair';
import { openProviderSocket } from './openProviderSocket';
import { ProviderError } from './providerSocket';

const emulator = emulatorForThisFile(() => {});
const API_KEY = 'ks-emulator';
const HOUR_MS = 60 * 60 * 1000;

const endpoint = () => ({
  url: `${emulator().base.replace(/^http/, 'ws')}/provider`,
  iceServers: [],
});
const newClient = () =>
  new SocketChatClient(API_KEY, endpoint(), WebSocket as unknown as typeof globalThis.WebSocket);

/** Fresh tokens from the emulator, counted; a test may hold the next ones back. */
function tokens(userId: string) {
  const state = { given: 0, gate: Promise.resolve() };
  const provider: TokenProvider = async () => {
    await state.gate;
    const credentials = await emulator().call<{ token: string }>('POST', '/__test/talk/token', {
      userId,
    });
    state.given++;
    return credentials.token;
  };
  return { provider, state };
}

/** Two members linked by a connection, whose chat channel the service has opened. */
let pairs = 0;
async function twoMembers(): Promise<{ ada: KitUser; bo: KitUser; room: ChannelRef }> {
  pairs++;
  const { a, b, opened } = await linkedPairTalking(emulator(), [`Ada ${pairs}`, `Boris ${pairs}`], {
    mode: 'Text',
  });
  return {
    ada: { id: a.identityId, name: 'Ada', image: null },
    bo: { id: b.identityId, name: 'Bo', image: null },
    room: { type: opened.channel.type, id: opened.channel.id },
  };
}

async function connected(user: KitUser) {
  const client = newClient();
  const minted = tokens(user.id);
  await client.connectUser(user, minted.provider);
  return { client, minted };
}

const texts = (channel: ChatChannel) => channel.messages.map((m) => m.text);

const clients: SocketChatClient[] = [];
afterEach(async () => {
  for (const client of clients.splice(0)) await client.disconnectUser();
});
function kept<T extends { client: SocketChatClient }>(made: T): T {
  clients.push(made.client);
  return made;
}

describe('the chat client against the provider', () => {
  it('carries messages live between two members and tells of every new one', async () => {
    const { ada, bo, room } = await twoMembers();
    const first = kept(await connected(ada)).client;
    const second = kept(await connected(bo)).client;
    expect([first.state, first.user]).toEqual(['connected', ada]);
    const heard: string[] = [];
    second.onMessage((m) => heard.push(`${m.user.name}: ${m.text}`));
    await first.channel(room).watch();
    await second.channel(room).watch();

    const sent = await first.channel(room).send({
      text: 'hello',
      attachments: [{ type: 'image', url: 'https://example.com/a.png', title: 'a' }],
      custom: { mood: 'glad', ks_kind: 'forged' },
    });
    expect(sent).toMatchObject({
      channel: room,
      text: 'hello',
      user: { id: ada.id, name: 'Ada' },
      attachments: [{ type: 'image', url: 'https://example.com/a.png', title: 'a' }],
      custom: { mood: 'glad' },
      deletedAt: null,
    });
    expect(Date.parse(sent.createdAt)).not.toBeNaN();
    await vi.waitFor(() => expect(texts(second.channel(room))).toEqual(['hello']));
    expect(heard).toEqual(['Ada: hello']);
    expect(first.channel(room)).toBe(first.channel({ ...room }));
  });

  it('pages older messages in, oldest first, without repeats', async () => {
    const { ada, room } = await twoMembers();
    const { client } = kept(await connected(ada));
    const channel = client.channel(room);
    for (let i = 0; i < 55; i++) await channel.send({ text: `line ${i}` });

    const fresh = kept(await connected(ada)).client.channel(room);
    await fresh.watch();
    expect([fresh.messages.length, fresh.hasMore, fresh.messages[0]!.text]).toEqual([
      50,
      true,
      'line 5',
    ]);
    expect(await fresh.loadOlder()).toBe(5);
    expect(texts(fresh)).toEqual(Array.from({ length: 55 }, (_, i) => `line ${i}`));
    expect(fresh.hasMore).toBe(false);
  });

  it('deletes an own message for everyone watching and refuses another member', async () => {
    const { ada, bo, room } = await twoMembers();
    const first = kept(await connected(ada)).client;
    const second = kept(await connected(bo)).client;
    await second.channel(room).watch();
    const sent = await first.channel(room).send({ text: 'oops' });

    const refused = await second
      .channel(room)
      .deleteMessage(sent.id)
      .catch((e: unknown) => e);
    expect(refused).toMatchObject({ name: 'ProviderError', code: 'not_own_message' });
    const deleted = await first.channel(room).deleteMessage(sent.id);
    expect(deleted).toMatchObject({ id: sent.id, text: null });
    expect(deleted.deletedAt).not.toBeNull();
    await vi.waitFor(() => expect(texts(second.channel(room))).toEqual([null]));
  });

  it('comes back with a fresh token when its token expires and catches up what was missed', async () => {
    const { ada, bo, room } = await twoMembers();
    const { client: first, minted } = kept(await connected(ada));
    const second = kept(await connected(bo)).client;
    const channel = first.channel(room);
    await channel.watch();
    await second.channel(room).send({ text: 'before' });
    await vi.waitFor(() => expect(texts(channel)).toEqual(['before']));

    let letThrough!: () => void;
    minted.state.gate = new Promise((resolve) => (letThrough = resolve));
    const states: string[] = [];
    first.subscribe(() => states.push(first.state));
    await emulator().control('clock', { offsetMs: HOUR_MS });
    await vi.waitFor(() => expect(first.state).toBe('reconnecting'), 5000);
    // Bo's token ran out too, but nothing holds Bo's fresh one back.
    await vi.waitFor(() => expect(second.state).toBe('connected'), 5000);
    await second.channel(room).send({ text: 'while away' });
    letThrough();
    await vi.waitFor(() => expect(texts(channel)).toEqual(['before', 'while away']), 5000);
    expect(first.state).toBe('connected');
    expect(minted.state.given).toBe(2);
    expect(states).toEqual(['reconnecting', 'connected']);
  });
});

describe('connecting', () => {
  it('rejects a refused token and keeps the user it tried', async () => {
    const { ada, bo } = await twoMembers();
    const client = newClient();
    const bosToken = tokens(bo.id).provider;
    const error = await client.connectUser(ada, bosToken).catch((e: unknown) => e);
    expect(error).toBeInstanceOf(ProviderError);
    expect(error).toMatchObject({ code: 'token_refused' });
    expect([client.state, client.user]).toEqual(['disconnected', ada]);
  });

  it('rejects with the token provider own failure', async () => {
    const { ada } = await twoMembers();
    const client = newClient();
    const failing = async () => Promise.reject(new Error('signed out'));
    await expect(client.connectUser(ada, failing)).rejects.toThrow('signed out');
    expect(client.state).toBe('disconnected');
  });

  it('leaves the first user when another connects', async () => {
    const { ada, bo, room } = await twoMembers();
    const { client } = kept(await connected(ada));
    await client.channel(room).send({ text: 'from Ada' });
    await client.channel(room).watch();
    await client.connectUser(bo, tokens(bo.id).provider);
    expect([client.user, client.state]).toEqual([bo, 'connected']);
    expect([client.channel(room).watching, client.channel(room).messages]).toEqual([false, []]);
    const sent = await client.channel(room).send({ text: 'from Bo' });
    expect(sent.user.id).toBe(bo.id);
  });
});

describe('a request while the socket is away', () => {
  async function droppedSocket(requestWaitMs: number) {
    const { ada } = await twoMembers();
    const minted = tokens(ada.id);
    const socket = await openProviderSocket(
      {
        url: endpoint().url,
        apiKey: API_KEY,
        user: ada,
        tokenProvider: minted.provider,
        WebSocketImpl: WebSocket as unknown as typeof globalThis.WebSocket,
      },
      { requestWaitMs, backoff: { firstMs: 10, maxMs: 10 } },
    );
    let letThrough!: () => void;
    minted.state.gate = new Promise((resolve) => (letThrough = resolve));
    await emulator().control('clock', { offsetMs: HOUR_MS });
    await vi.waitFor(() => expect(socket.state).toBe('reconnecting'), 5000);
    return { socket, letThrough };
  }

  it('is sent once the socket is back', async () => {
    const { socket, letThrough } = await droppedSocket(10_000);
    const answer = socket.request('ping');
    letThrough();
    await expect(answer).resolves.toEqual({});
    await socket.close();
  });

  it('fails as disconnected when the socket does not come back in time', async () => {
    const { socket, letThrough } = await droppedSocket(50);
    await expect(socket.request('ping')).rejects.toMatchObject({ code: 'disconnected' });
    letThrough();
    await socket.close();
    await expect(socket.request('ping')).rejects.toMatchObject({ code: 'disconnected' });
    expect(socket.state).toBe('disconnected');
  });
});

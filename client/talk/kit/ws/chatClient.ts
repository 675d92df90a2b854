import { listenerSet } from '../listeners';
import type {
  ChannelRef,
  ChatClient,
  KitConnectionState,
  KitEndpoint,
  KitMessage,
  KitUser,
  TokenProvider,
  Unsubscribe,
} from '../types';
import { SocketChatChannel } from './chatChannel';
import { toKitMessage } from './messages';
import { openProviderSocket } from './openProviderSocket';
import { ProviderError, type ProviderFrame, type ProviderSocket } from './providerSocket';

const clients = new Map<string, ChatClient>();

/** One chat client per application key for the life of the page; its first endpoint is kept. */
export function createChatClient(apiKey: string, endpoint: KitEndpoint): ChatClient {
  let client = clients.get(apiKey);
  if (!client) {
    client = new SocketChatClient(apiKey, endpoint);
    clients.set(apiKey, client);
  }
  return client;
}

const keyOf = (ref: ChannelRef) => `${ref.type}:${ref.id}`;

/** A chat client over one provider socket for the connected user. */
export class SocketChatClient implements ChatClient {
  user: KitUser | null = null;
  state: KitConnectionState = 'disconnected';
  private socket: ProviderSocket | null = null;
  private detach: Unsubscribe[] = [];
  /** Counts connects and disconnects, so an overtaken connect knows it lost. */
  private generation = 0;
  private readonly channels = new Map<string, SocketChatChannel>();
  private readonly changed = listenerSet();
  private readonly messageListeners = listenerSet<[KitMessage]>();

  constructor(
    readonly apiKey: string,
    private readonly endpoint: KitEndpoint,
    /** Injected by node tests; the browser's WebSocket otherwise. */
    private readonly WebSocketImpl?: typeof WebSocket,
  ) {}

  async connectUser(user: KitUser, tokenProvider: TokenProvider): Promise<void> {
    const generation = ++this.generation;
    const sameUser = this.user?.id === user.id;
    await this.dropSocket();
    if (!sameUser) this.resetChannels();
    this.user = user;
    this.state = 'connecting';
    this.changed.emit();
    let socket: ProviderSocket;
    try {
      socket = await openProviderSocket({
        url: this.endpoint.url,
        apiKey: this.apiKey,
        user,
        tokenProvider,
        WebSocketImpl: this.WebSocketImpl,
      });
    } catch (error) {
      if (generation === this.generation) this.setState('disconnected');
      throw error;
    }
    if (generation !== this.generation) {
      await socket.close();
      throw new ProviderError('disconnected', 'Another connect or a disconnect came first.');
    }
    this.attach(socket);
    // The same user again: channels still watched catch up as after a drop.
    await this.resumeChannels();
  }

  async disconnectUser(): Promise<void> {
    this.generation++;
    await this.dropSocket();
    this.resetChannels();
    this.user = null;
    this.state = 'disconnected';
    this.changed.emit();
  }

  channel(ref: ChannelRef): SocketChatChannel {
    let channel = this.channels.get(keyOf(ref));
    if (!channel) {
      channel = new SocketChatChannel({ type: ref.type, id: ref.id }, (type, fields) =>
        this.request(type, fields),
      );
      this.channels.set(keyOf(ref), channel);
    }
    return channel;
  }

  onMessage(listener: (message: KitMessage) => void): Unsubscribe {
    return this.messageListeners.add(listener);
  }

  subscribe(listener: () => void): Unsubscribe {
    return this.changed.add(listener);
  }

  private request<T>(type: string, fields: Record<string, unknown>): Promise<T> {
    if (!this.socket) return Promise.reject(new ProviderError('disconnected', 'Not connected.'));
    return this.socket.request<T>(type, fields);
  }

  private attach(socket: ProviderSocket) {
    this.socket = socket;
    const live = (isNew: boolean) => (frame: ProviderFrame) => {
      const message = toKitMessage(frame.message);
      this.channels.get(keyOf(message.channel))?.arrived(message, isNew);
      if (isNew) this.messageListeners.emit(message);
    };
    this.detach = [
      socket.on('message.new', live(true)),
      socket.on('message.updated', live(false)),
      socket.on('message.deleted', live(false)),
      socket.onState((state) => this.setState(state)),
      socket.onResumed(() => void this.resumeChannels()),
    ];
    this.setState(socket.state);
  }

  private async dropSocket() {
    const socket = this.socket;
    this.socket = null;
    for (const off of this.detach.splice(0)) off();
    await socket?.close();
  }

  private async resumeChannels() {
    await Promise.all([...this.channels.values()].map((channel) => channel.resume()));
  }

  private resetChannels() {
    for (const channel of this.channels.values()) channel.reset();
  }

  private setState(state: KitConnectionState) {
    if (this.state === state) return;
    this.state = state;
    this.changed.emit();
  }
}

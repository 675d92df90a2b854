import { listenerSet } from '../listeners';
import type {
  ChannelRef,
  ChatChannel,
  ChatClient,
  KitConnectionState,
  KitMessage,
  KitUser,
  OutgoingMessage,
  TokenProvider,
} from '../types';
import type { ConnectControls, KitRecord } from './controls';

// In-memory chat: every fake chat client of one fake kit shares one hub, so two users see each
// other's messages live. No sockets, no timers.

const PAGE = 50;

/** Who posts a line when a test does not say. */
export const FAKE_SERVICE_USER: KitUser = { id: 'ks-service', name: 'Kestrine', image: null };

interface HubChannel {
  messages: KitMessage[];
  members: Set<string>;
  /** Set by a test; otherwise anyone who watches or sends becomes a member. */
  fixed: boolean;
}

const keyOf = (ref: ChannelRef) => `${ref.type}:${ref.id}`;

export type ChannelOperation = 'watch' | 'loadOlder' | 'send' | 'delete';

export class FakeChatHub {
  private readonly channels = new Map<string, HubChannel>();
  private readonly clients = new Set<FakeChatClient>();
  private readonly failures: { operation: ChannelOperation; message: string }[] = [];
  private nextId = 1;

  /** The next such channel call, by any client, rejects with an Error carrying this message. */
  failNext(operation: ChannelOperation, message: string) {
    this.failures.push({ operation, message });
  }

  /** Every message of a channel, oldest first, deleted ones with `text: null`. */
  messages(ref: ChannelRef): readonly KitMessage[] {
    return this.channelOf(ref).messages;
  }

  /** Fixes a channel's members; only they may watch it and hear of its new messages. */
  setMembers(ref: ChannelRef, userIds: string[]) {
    Object.assign(this.channelOf(ref), { members: new Set(userIds), fixed: true });
  }

  /** A line from the service (or `user`), delivered live like a member's message. */
  post(ref: ChannelRef, message: OutgoingMessage, user: KitUser = FAKE_SERVICE_USER): KitMessage {
    const stored: KitMessage = {
      id: `msg-${this.nextId++}`,
      channel: { ...ref },
      text: message.text,
      user,
      attachments: message.attachments ?? [],
      custom: message.custom ?? {},
      createdAt: new Date().toISOString(),
      updatedAt: null,
      deletedAt: null,
    };
    this.channelOf(ref).messages.push(stored);
    this.deliver(stored, 'new');
    return stored;
  }

  /** @internal */
  join(client: FakeChatClient) {
    this.clients.add(client);
  }

  /** @internal */
  part(client: FakeChatClient) {
    this.clients.delete(client);
  }

  /** @internal */
  channelOf(ref: ChannelRef): HubChannel {
    let channel = this.channels.get(keyOf(ref));
    if (!channel) {
      channel = { messages: [], members: new Set<string>(), fixed: false };
      this.channels.set(keyOf(ref), channel);
    }
    return channel;
  }

  /** @internal Deletes an own message. */
  remove(ref: ChannelRef, messageId: string, userId: string): KitMessage {
    const messages = this.channelOf(ref).messages;
    const index = messages.findIndex((m) => m.id === messageId);
    const held = messages[index];
    if (!held) throw new Error('message_not_found');
    if (held.user.id !== userId) throw new Error('not_own_message');
    const now = new Date().toISOString();
    const deleted = { ...held, text: null, updatedAt: now, deletedAt: now };
    messages[index] = deleted;
    this.deliver(deleted, 'deleted');
    return deleted;
  }

  /** @internal Throws the failure a test queued for this operation, if any. */
  check(operation: ChannelOperation) {
    const index = this.failures.findIndex((f) => f.operation === operation);
    if (index >= 0) throw new Error(this.failures.splice(index, 1)[0]!.message);
  }

  /** @internal Fixed members only, or anyone who watches or sends. */
  admit(ref: ChannelRef, userId: string) {
    const channel = this.channelOf(ref);
    if (channel.fixed) {
      if (!channel.members.has(userId)) throw new Error('not_channel_member');
    } else channel.members.add(userId);
  }

  private deliver(message: KitMessage, kind: 'new' | 'deleted') {
    const members = this.channelOf(message.channel).members;
    for (const client of [...this.clients]) {
      if (client.user && members.has(client.user.id)) client.receive(message, kind);
    }
  }
}

export class FakeChatClient implements ChatClient {
  user: KitUser | null = null;
  state: KitConnectionState = 'disconnected';
  /** The last token the client's token provider gave. */
  token: string | null = null;
  private readonly channels = new Map<string, FakeChatChannel>();
  private readonly changed = listenerSet();
  private readonly messageListeners = listenerSet<[KitMessage]>();
  private attempt = 0;
  private tokenProvider: TokenProvider | null = null;

  constructor(
    readonly apiKey: string,
    private readonly hub: FakeChatHub,
    private readonly controls: ConnectControls,
    private readonly record: (entry: KitRecord) => void,
  ) {}

  async connectUser(user: KitUser, tokenProvider: TokenProvider): Promise<void> {
    this.record({ kind: 'chat.connectUser', userId: user.id });
    const attempt = ++this.attempt;
    this.hub.part(this);
    this.user = user;
    this.tokenProvider = tokenProvider;
    this.setState('connecting');
    try {
      this.token = await tokenProvider();
      await this.controls.outcome();
    } catch (error) {
      if (attempt === this.attempt) this.setState('disconnected');
      throw error;
    }
    if (attempt !== this.attempt) throw new Error('disconnected');
    this.hub.join(this);
    this.setState('connected');
  }

  async disconnectUser(): Promise<void> {
    this.record({ kind: 'chat.disconnectUser', userId: this.user?.id ?? null });
    this.attempt++;
    this.hub.part(this);
    for (const channel of this.channels.values()) channel.drop();
    this.user = null;
    this.setState('disconnected');
  }

  /**
   * Plays a dropped connection coming back: `reconnecting`, a fresh token, `connected`, and
   * watched channels catch up. Messages posted while it was away arrive only through that catch-up.
   */
  async reconnect(): Promise<void> {
    const user = this.connectedUser();
    this.hub.part(this);
    this.setState('reconnecting');
    this.token = await this.tokenProvider!();
    if (this.user !== user) return;
    this.hub.join(this);
    this.setState('connected');
    for (const channel of this.channels.values()) if (channel.watching) await channel.watch();
  }

  channel(ref: ChannelRef): FakeChatChannel {
    let channel = this.channels.get(keyOf(ref));
    if (!channel) {
      channel = new FakeChatChannel({ ...ref }, this.hub, () => this.connectedUser());
      this.channels.set(keyOf(ref), channel);
    }
    return channel;
  }

  onMessage(listener: (message: KitMessage) => void) {
    return this.messageListeners.add(listener);
  }

  subscribe(listener: () => void) {
    return this.changed.add(listener);
  }

  /** @internal */
  receive(message: KitMessage, kind: 'new' | 'deleted') {
    this.channels.get(keyOf(message.channel))?.receive(message);
    if (kind === 'new') this.messageListeners.emit(message);
  }

  private connectedUser(): KitUser {
    if (this.state !== 'connected' || !this.user) throw new Error('disconnected');
    return this.user;
  }

  private setState(state: KitConnectionState) {
    this.state = state;
    this.changed.emit();
  }
}

export class FakeChatChannel implements ChatChannel {
  messages: readonly KitMessage[] = [];
  hasMore = false;
  watching = false;
  private readonly changed = listenerSet();

  constructor(
    readonly ref: ChannelRef,
    private readonly hub: FakeChatHub,
    private readonly currentUser: () => KitUser,
  ) {}

  async watch(): Promise<void> {
    const user = this.currentUser();
    this.hub.check('watch');
    this.hub.admit(this.ref, user.id);
    // The newest page, and whatever older ones were already paged in.
    const all = this.hub.messages(this.ref);
    const held = this.messages[0] ? all.findIndex((m) => m.id === this.messages[0]!.id) : -1;
    const start = Math.max(0, Math.min(all.length - PAGE, held < 0 ? Infinity : held));
    this.messages = all.slice(start);
    this.hasMore = start > 0;
    this.watching = true;
    this.changed.emit();
  }

  async stopWatching(): Promise<void> {
    this.watching = false;
    this.changed.emit();
  }

  async loadOlder(): Promise<number> {
    this.currentUser();
    this.hub.check('loadOlder');
    const all = this.hub.messages(this.ref);
    const oldest = this.messages[0];
    const end = oldest ? all.findIndex((m) => m.id === oldest.id) : all.length;
    const page = all.slice(Math.max(0, end - PAGE), end);
    this.messages = [...page, ...this.messages];
    this.hasMore = end - page.length > 0;
    this.changed.emit();
    return page.length;
  }

  async send(message: OutgoingMessage): Promise<KitMessage> {
    const user = this.currentUser();
    this.hub.check('send');
    this.hub.admit(this.ref, user.id);
    const custom = Object.fromEntries(
      Object.entries(message.custom ?? {}).filter(([key]) => !key.startsWith('ks_')),
    );
    return this.hub.post(this.ref, { ...message, custom }, user);
  }

  async deleteMessage(messageId: string): Promise<KitMessage> {
    this.hub.check('delete');
    return this.hub.remove(this.ref, messageId, this.currentUser().id);
  }

  subscribe(listener: () => void) {
    return this.changed.add(listener);
  }

  /** @internal */
  receive(message: KitMessage) {
    if (!this.watching) return;
    const index = this.messages.findIndex((m) => m.id === message.id);
    this.messages =
      index < 0
        ? [...this.messages, message]
        : this.messages.map((m, i) => (i === index ? message : m));
    this.changed.emit();
  }

  /** @internal */
  drop() {
    this.watching = false;
    this.changed.emit();
  }
}

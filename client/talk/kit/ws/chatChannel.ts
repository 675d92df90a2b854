import { listenerSet } from '../listeners';
import type { ChannelRef, ChatChannel, KitMessage, OutgoingMessage } from '../types';
import { mergeMessages, toKitMessage } from './messages';

/** Asks the provider over the client's socket; rejects with `disconnected` when there is none. */
export type Requester = <T>(type: string, fields: Record<string, unknown>) => Promise<T>;

interface Page {
  messages: unknown[];
  hasMore: boolean;
}

export class SocketChatChannel implements ChatChannel {
  messages: readonly KitMessage[] = [];
  hasMore = false;
  watching = false;
  private readonly changed = listenerSet();

  constructor(
    readonly ref: ChannelRef,
    private readonly request: Requester,
  ) {}

  async watch(): Promise<void> {
    const page = await this.request<Page>('watch', this.at());
    const arrived = page.messages.map(toKitMessage);
    // What was held older than the new page keeps its own answer to "is there more".
    const heldReachesFurther =
      this.messages.length > 0 &&
      arrived.length > 0 &&
      Date.parse(this.messages[0]!.createdAt) < Date.parse(arrived[0]!.createdAt);
    if (!heldReachesFurther) this.hasMore = page.hasMore;
    this.messages = mergeMessages(this.messages, arrived);
    this.watching = true;
    this.changed.emit();
  }

  async stopWatching(): Promise<void> {
    if (!this.watching) return;
    this.watching = false;
    this.changed.emit();
    await this.request('unwatch', this.at()).catch(() => {});
  }

  async loadOlder(): Promise<number> {
    const oldest = this.messages[0];
    if (!oldest) return 0;
    const page = await this.request<Page>('query_messages', { ...this.at(), before: oldest.id });
    const before = this.messages.length;
    this.messages = mergeMessages(this.messages, page.messages.map(toKitMessage));
    this.hasMore = page.hasMore;
    this.changed.emit();
    return this.messages.length - before;
  }

  async send(message: OutgoingMessage): Promise<KitMessage> {
    const answer = await this.request<{ message: unknown }>('send_message', {
      ...this.at(),
      ...message,
    });
    return this.arrived(toKitMessage(answer.message), true);
  }

  async deleteMessage(messageId: string): Promise<KitMessage> {
    const answer = await this.request<{ message: unknown }>('delete_message', {
      ...this.at(),
      messageId,
    });
    return this.arrived(toKitMessage(answer.message), false);
  }

  subscribe(listener: () => void) {
    return this.changed.add(listener);
  }

  /** A message of this channel from the provider; a changed one only replaces what is held. */
  arrived(message: KitMessage, isNew: boolean): KitMessage {
    if (!this.watching) return message;
    const held = this.messages.some((m) => m.id === message.id);
    if (!held && !isNew) return message;
    this.messages = held
      ? this.messages.map((m) => (m.id === message.id ? message : m))
      : mergeMessages(this.messages, [message]);
    this.changed.emit();
    return message;
  }

  /** The socket came back: fetch the newest page again and fold it in. */
  async resume(): Promise<void> {
    if (this.watching) await this.watch().catch(() => {});
  }

  /** The user went away: nothing of theirs stays. */
  reset() {
    this.messages = [];
    this.hasMore = false;
    this.watching = false;
    this.changed.emit();
  }

  private at() {
    return { channelType: this.ref.type, channelId: this.ref.id };
  }
}

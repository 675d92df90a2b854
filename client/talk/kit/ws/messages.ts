import type { KitAttachment, KitMessage } from '../types';

// The provider's message as the kit hands it out, and how pages and live messages come together.

type Raw = Record<string, unknown>;

const textOrNull = (value: unknown) => (typeof value === 'string' ? value : null);

export function toKitMessage(value: unknown): KitMessage {
  const raw = (value ?? {}) as Raw;
  const channel = (raw.channel ?? {}) as Raw;
  const user = (raw.user ?? {}) as Raw;
  return {
    id: String(raw.id),
    channel: { type: String(channel.type), id: String(channel.id) },
    text: textOrNull(raw.text),
    user: { id: String(user.id), name: textOrNull(user.name) ?? '', image: textOrNull(user.image) },
    attachments: Array.isArray(raw.attachments) ? raw.attachments.map(toAttachment) : [],
    custom: (raw.custom ?? {}) as Record<string, unknown>,
    createdAt: String(raw.created_at),
    updatedAt: textOrNull(raw.updated_at),
    deletedAt: textOrNull(raw.deleted_at),
  };
}

function toAttachment(value: unknown): KitAttachment {
  const raw = (value ?? {}) as Raw;
  const thumbUrl = textOrNull(raw.thumbUrl);
  const title = textOrNull(raw.title);
  return {
    type: String(raw.type),
    url: String(raw.url),
    ...(thumbUrl === null ? {} : { thumbUrl }),
    ...(title === null ? {} : { title }),
  };
}

/**
 * Held messages and newly arrived ones as one list, oldest first, each id once (the arrived
 * version wins). A gap between what was held and a newer page stays a gap: both are kept.
 */
export function mergeMessages(
  held: readonly KitMessage[],
  arrived: readonly KitMessage[],
): KitMessage[] {
  const arrivedIds = new Set(arrived.map((m) => m.id));
  const kept = held.filter((m) => !arrivedIds.has(m.id));
  // A stable sort: messages of one instant keep the order they came in.
  return [...kept, ...arrived].sort((a, b) => Date.parse(a.createdAt) - Date.parse(b.createdAt));
}

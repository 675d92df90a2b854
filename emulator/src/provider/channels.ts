// Channels and their messages in the store. A message leaves in one shape, to sockets and to the
// service's own areas (transcripts) alike.
import { randomUUID } from 'node:crypto';
import type { EmulatorContext } from '../core/area.ts';
import { ensureProviderSchema } from './schema.ts';

export interface Ref {
  type: string;
  id: string;
}

export interface Attachment {
  type: string;
  url: string;
  thumbUrl?: string;
  title?: string;
}

export interface ProviderUser {
  id: string;
  name: string | null;
  image: string | null;
}

export interface Message {
  id: string;
  channel: Ref;
  text: string | null;
  user: ProviderUser;
  attachments: Attachment[];
  custom: Record<string, unknown>;
  created_at: string;
  updated_at: string | null;
  deleted_at: string | null;
}

// The service's own user: system lines come from it, and only it may set ks_* fields.
export const SERVICE_USER: ProviderUser = { id: 'ks-service', name: 'Kestrine', image: null };

export const PAGE_SIZE = 50;

interface MessageRow {
  seq: number;
  id: string;
  channel_type: string;
  channel_id: string;
  user_id: string;
  text: string | null;
  attachments: string;
  custom: string;
  created_at: string;
  updated_at: string | null;
  deleted_at: string | null;
  name: string | null;
  image: string | null;
}

const SELECT_MESSAGES =
  'SELECT m.*, u.name, u.image FROM provider_messages m LEFT JOIN provider_users u ON u.id = m.user_id';

function toMessage(row: MessageRow): Message {
  const user =
    row.user_id === SERVICE_USER.id
      ? SERVICE_USER
      : { id: row.user_id, name: row.name, image: row.image };
  return {
    id: row.id,
    channel: { type: row.channel_type, id: row.channel_id },
    text: row.text,
    user,
    attachments: JSON.parse(row.attachments) as Attachment[],
    custom: JSON.parse(row.custom) as Record<string, unknown>,
    created_at: row.created_at,
    updated_at: row.updated_at,
    deleted_at: row.deleted_at,
  };
}

export function rememberUser(ctx: EmulatorContext, user: ProviderUser): void {
  ensureProviderSchema(ctx);
  ctx.db
    .prepare(
      'INSERT INTO provider_users (id, name, image) VALUES (?, ?, ?) ' +
        'ON CONFLICT (id) DO UPDATE SET name = excluded.name, image = excluded.image',
    )
    .run(user.id, user.name, user.image);
}

export function storeChannel(ctx: EmulatorContext, ref: Ref, members: readonly string[]): void {
  ensureProviderSchema(ctx);
  const { db } = ctx;
  db.transaction(() => {
    db.prepare(
      'INSERT INTO provider_channels (type, id, created_at) VALUES (?, ?, ?) ON CONFLICT DO NOTHING',
    ).run(ref.type, ref.id, ctx.clock.now().toISOString());
    db.prepare('DELETE FROM provider_channel_members WHERE type = ? AND id = ?').run(
      ref.type,
      ref.id,
    );
    const add = db.prepare(
      'INSERT OR IGNORE INTO provider_channel_members (type, id, user_id) VALUES (?, ?, ?)',
    );
    for (const member of members) add.run(ref.type, ref.id, member);
  })();
}

export function channelExists(ctx: EmulatorContext, ref: Ref): boolean {
  ensureProviderSchema(ctx);
  return (
    ctx.db
      .prepare('SELECT 1 FROM provider_channels WHERE type = ? AND id = ?')
      .get(ref.type, ref.id) !== undefined
  );
}

export function channelMembers(ctx: EmulatorContext, ref: Ref): string[] {
  ensureProviderSchema(ctx);
  const rows = ctx.db
    .prepare('SELECT user_id FROM provider_channel_members WHERE type = ? AND id = ?')
    .all(ref.type, ref.id) as { user_id: string }[];
  return rows.map((r) => r.user_id);
}

export function insertMessage(
  ctx: EmulatorContext,
  ref: Ref,
  userId: string,
  content: { text: string; attachments: Attachment[]; custom: Record<string, unknown> },
): Message {
  ensureProviderSchema(ctx);
  const id = randomUUID();
  ctx.db
    .prepare(
      'INSERT INTO provider_messages (id, channel_type, channel_id, user_id, text, attachments, custom, created_at) ' +
        'VALUES (?, ?, ?, ?, ?, ?, ?, ?)',
    )
    .run(
      id,
      ref.type,
      ref.id,
      userId,
      content.text,
      JSON.stringify(content.attachments),
      JSON.stringify(content.custom),
      ctx.clock.now().toISOString(),
    );
  return findMessage(ctx, id)!;
}

export function findMessage(ctx: EmulatorContext, id: string): Message | null {
  ensureProviderSchema(ctx);
  const row = ctx.db.prepare(`${SELECT_MESSAGES} WHERE m.id = ?`).get(id) as MessageRow | undefined;
  return row ? toMessage(row) : null;
}

export function editMessage(
  ctx: EmulatorContext,
  id: string,
  change: { text: string } | 'deleted',
): Message {
  ensureProviderSchema(ctx);
  const now = ctx.clock.now().toISOString();
  if (change === 'deleted') {
    ctx.db
      .prepare('UPDATE provider_messages SET text = NULL, deleted_at = ? WHERE id = ?')
      .run(now, id);
  } else {
    ctx.db
      .prepare('UPDATE provider_messages SET text = ?, updated_at = ? WHERE id = ?')
      .run(change.text, now, id);
  }
  return findMessage(ctx, id)!;
}

// The newest `limit` messages, oldest first, optionally only those older than message `before`.
export function messagePage(
  ctx: EmulatorContext,
  ref: Ref,
  before: string | null,
  limit = PAGE_SIZE,
): { messages: Message[]; hasMore: boolean } {
  ensureProviderSchema(ctx);
  let beforeSeq = Number.MAX_SAFE_INTEGER;
  if (before !== null) {
    const row = ctx.db
      .prepare(
        'SELECT seq FROM provider_messages WHERE id = ? AND channel_type = ? AND channel_id = ?',
      )
      .get(before, ref.type, ref.id) as { seq: number } | undefined;
    if (!row) return { messages: [], hasMore: false };
    beforeSeq = row.seq;
  }
  const rows = ctx.db
    .prepare(
      `${SELECT_MESSAGES} WHERE m.channel_type = ? AND m.channel_id = ? AND m.seq < ? ` +
        'ORDER BY m.seq DESC LIMIT ?',
    )
    .all(ref.type, ref.id, beforeSeq, limit + 1) as MessageRow[];
  const hasMore = rows.length > limit;
  return { messages: rows.slice(0, limit).reverse().map(toMessage), hasMore };
}

export function allMessages(ctx: EmulatorContext, ref: Ref): Message[] {
  ensureProviderSchema(ctx);
  const rows = ctx.db
    .prepare(`${SELECT_MESSAGES} WHERE m.channel_type = ? AND m.channel_id = ? ORDER BY m.seq`)
    .all(ref.type, ref.id) as MessageRow[];
  return rows.map(toMessage);
}

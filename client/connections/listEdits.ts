// The changes the connections list goes through, as plain functions of the list.
import { without } from '../foundation/session/listEdits';
import type { Connection } from './records';

// A write's answer goes first, replacing any copy further down. List items never carry the
// identity history (`tags`); a screen that needs it keeps its own full record.
export function withFirst(items: readonly Connection[], record: Connection): Connection[] {
  const item = { ...record };
  delete item.tags;
  return [item, ...without(items, record.id)];
}

export function withBlocked(items: readonly Connection[], id: string, now: Date): Connection[] {
  return items.map((item) =>
    item.id === id
      ? { ...item, status: 'Blocked', blockedByMe: true, updatedUtc: now.toISOString() }
      : item,
  );
}

// The changes the connections list goes through, as plain functions of the list.
import type { Connection } from './records';

// A write's answer goes first, replacing any copy further down. List items never carry the
// identity history (`tags`); a screen that needs it keeps its own full record.
export function withFirst(items: readonly Connection[], record: Connection): Connection[] {
  const item = { ...record };
  delete item.tags;
  return [item, ...items.filter((each) => each.id !== record.id)];
}

// A later page may repeat records already listed (the list moved while paging); those stay where
// they are, once.
export function withPage(items: readonly Connection[], page: readonly Connection[]): Connection[] {
  const listed = new Set(items.map((item) => item.id));
  const added = page.filter((item) => {
    if (listed.has(item.id)) return false;
    listed.add(item.id);
    return true;
  });
  return [...items, ...added];
}

export function withBlocked(items: readonly Connection[], id: string, now: Date): Connection[] {
  return items.map((item) =>
    item.id === id
      ? { ...item, status: 'Blocked', blockedByMe: true, updatedUtc: now.toISOString() }
      : item,
  );
}

export function without(items: readonly Connection[], id: string): Connection[] {
  return items.filter((item) => item.id !== id);
}

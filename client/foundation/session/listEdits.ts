// Changes a player's list goes through, as plain functions of the list.
interface Listed {
  id: string;
}

// A later page may repeat records already listed (the list moved while paging); those stay where
// they are, once.
export function withPage<T extends Listed>(items: readonly T[], page: readonly T[]): T[] {
  const listed = new Set(items.map((item) => item.id));
  const added = page.filter((item) => {
    if (listed.has(item.id)) return false;
    listed.add(item.id);
    return true;
  });
  return [...items, ...added];
}

export function without<T extends Listed>(items: readonly T[], id: string): T[] {
  return items.filter((item) => item.id !== id);
}

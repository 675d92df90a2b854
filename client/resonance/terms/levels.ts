// Levels of a scope's list, walked through the listed ancestors the service resolves for each entry.
import type { ScopeTermEntry } from './records';

export function descendantsOf(
  entries: readonly ScopeTermEntry[],
  termId: string,
): ScopeTermEntry[] {
  return entries.filter((entry) => entry.ancestors.includes(termId));
}

// The top level without a parent; under a parent, the nearest listed terms below it: its
// descendants that stand under none of its other descendants. A term under two listed parents
// therefore shows under each, and a term whose middle term is not listed shows one level up.
export function levelOf(
  entries: readonly ScopeTermEntry[],
  parentId?: string | null,
): ScopeTermEntry[] {
  if (!parentId) return entries.filter((entry) => entry.ancestors.length === 0);
  const below = descendantsOf(entries, parentId);
  const belowIds = new Set(below.map((entry) => entry.termId));
  return below.filter(
    (entry) => !entry.ancestors.some((id) => id !== parentId && belowIds.has(id)),
  );
}

// The changes the circles list goes through, as plain functions of the list.
import { without } from '../foundation/session/listEdits';
import type { Circle, CombinedRow, LocationSuggestion } from './records';

// A write's answer is the circle as the service now has it. It goes first when the player is a
// member of it as a top-level circle; a room or session never enters the tab's list, and a circle
// the player no longer belongs to leaves it.
export function withUpserted(items: readonly Circle[], circle: Circle): Circle[] {
  const rest = without(items, circle.id);
  return circle.myRole && !circle.parentCircleId ? [circle, ...rest] : rest;
}

export function withMemberCount(items: readonly Circle[], id: string, change: 1 | -1): Circle[] {
  return items.map((item) =>
    item.id === id ? { ...item, memberCount: Math.max(0, item.memberCount + change) } : item,
  );
}

export function withoutSuggestion(
  suggested: readonly LocationSuggestion[],
  id: string,
): LocationSuggestion[] {
  return suggested.filter((suggestion) => suggestion.circle.id !== id);
}

// Circles that a combined row shows are not listed on their own as well.
export function absorbedIdsOf(rows: readonly CombinedRow[]): Set<string> {
  return new Set(rows.flatMap((row) => row.circles.map((circle) => circle.id)));
}

// The tab's shelves: the member's circles by kind, events in the order they matter, and each
// combined row after the circles of its shelf. A circle folded into a combined row is shown there
// only.
import { compareEvents, SHELF_ORDER, shelfOf, type Shelf } from './model';
import type { Circle, CombinedRow } from './records';

export interface ShelfContent {
  shelf: Shelf;
  circles: Circle[];
  rows: CombinedRow[];
}

const TIMED: readonly Shelf[] = ['now', 'events'];

export function arrangeShelves(
  items: readonly Circle[],
  combined: readonly CombinedRow[],
  absorbedIds: ReadonlySet<string>,
  now: number,
): ShelfContent[] {
  return SHELF_ORDER.map((shelf) => {
    const circles = items.filter(
      (circle) => !absorbedIds.has(circle.id) && shelfOf(circle) === shelf,
    );
    if (TIMED.includes(shelf)) circles.sort((a, b) => compareEvents(a, b, now));
    return { shelf, circles, rows: combined.filter((row) => shelfOf(row) === shelf) };
  }).filter(({ circles, rows }) => circles.length + rows.length > 0);
}

// "My programme" sits under the running events, or under the events when none runs.
export function programmeShelf(shelves: readonly ShelfContent[]): Shelf | null {
  return shelves.find(({ shelf }) => TIMED.includes(shelf))?.shelf ?? null;
}

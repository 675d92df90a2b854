// Orders a reading for display: layers in a fixed order, each split into focus groups of the
// member's own items and the general items about the sky.
import type { Reading, ReadingItem, ReadingLayer } from './records';

export const LAYER_ORDER = ['today', 'week', 'month', 'dates', 'general'] as const;
export const FOCUS_ORDER = ['family', 'friendship', 'work', 'chemistry'] as const;
export type LayerKind = (typeof LAYER_ORDER)[number];
export type FocusKind = (typeof FOCUS_ORDER)[number];

export interface FocusGroup {
  focus: FocusKind | null; // null: the group without heading
  items: ReadingItem[];
}

export interface ShapedLayer {
  kind: string;
  groups: FocusGroup[];
  general: ReadingItem[];
}

// Highest weight first, then earliest date, an undated item before dated ones.
function byWeightThenDate(a: ReadingItem, b: ReadingItem): number {
  if (a.weight !== b.weight) return b.weight - a.weight;
  if (a.date === b.date) return 0;
  if (a.date === null) return -1;
  if (b.date === null) return 1;
  return a.date < b.date ? -1 : 1;
}

const sorted = (items: ReadingItem[]) => [...items].sort(byWeightThenDate);
const isFocusKind = (focus: string | null): focus is FocusKind =>
  FOCUS_ORDER.includes(focus as FocusKind);

// Null when the layer has nothing to show.
export function shapeLayer(layer: ReadingLayer): ShapedLayer | null {
  const own = layer.items.filter((item) => item.individual);
  const candidates: FocusGroup[] = [
    { focus: null, items: own.filter((item) => !isFocusKind(item.focus)) },
    ...FOCUS_ORDER.map((focus) => ({ focus, items: own.filter((item) => item.focus === focus) })),
  ];
  const groups = candidates
    .filter((group) => group.items.length > 0)
    .map((group) => ({ ...group, items: sorted(group.items) }));
  const general = sorted(layer.items.filter((item) => !item.individual));
  if (groups.length === 0 && general.length === 0) return null;
  return { kind: layer.kind, groups, general };
}

// Layers of one kind are merged; kinds outside the display order are not shown.
export function shapeReading(reading: Reading): ShapedLayer[] {
  return LAYER_ORDER.map((kind) =>
    shapeLayer({
      kind,
      items: reading.layers.filter((layer) => layer.kind === kind).flatMap((layer) => layer.items),
    }),
  ).filter((layer): layer is ShapedLayer => layer !== null);
}

// The pieces of a reading: items and layers.
export const LAYER_KINDS = ['today', 'week', 'month', 'dates', 'general'] as const;
export type LayerKind = (typeof LAYER_KINDS)[number];

export interface ReadingItem {
  kind: string;
  focus: string | null;
  individual: boolean;
  date: string | null;
  weight: number;
  args: Record<string, string>;
}

export interface Layer {
  kind: LayerKind;
  items: ReadingItem[];
}

export interface Chart {
  summary: Record<string, string>;
  layers: Layer[];
}

interface ItemOptions {
  focus?: string;
  sky?: boolean; // about the sky for everybody, not the member
  date?: string;
  weight?: number;
}

export function item(
  kind: string,
  args: Record<string, string>,
  { focus, sky = false, date, weight = 1 }: ItemOptions = {},
): ReadingItem {
  return { kind, focus: focus ?? null, individual: !sky, date: date ?? null, weight, args };
}

export const layer = (kind: LayerKind, items: ReadingItem[]): Layer => ({ kind, items });

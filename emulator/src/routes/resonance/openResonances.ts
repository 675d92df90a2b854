// How many resonances wait for a member's answer. Nothing raises resonances yet, so the count is 0
// unless a test sets it through /__test/resonance/open-count.
import type { EmulatorContext } from '../../core/area.ts';

const counts = new WeakMap<EmulatorContext, Map<string, number>>();

export function openCountOf(ctx: EmulatorContext, playerId: string): number {
  return counts.get(ctx)?.get(playerId) ?? 0;
}

export function setOpenCount(ctx: EmulatorContext, playerId: string, count: number): void {
  const perPlayer = counts.get(ctx) ?? new Map<string, number>();
  perPlayer.set(playerId, count);
  counts.set(ctx, perPlayer);
}

// How many resonances wait for a member's answer: open, not yet past their end, and unanswered by
// them. A test may set the count outright through /__test/resonance/open-count until the next reset.
import type { EmulatorContext } from '../../core/area.ts';
import { memberResonances, OPEN, sideOf, stateOf } from './open/store.ts';

const counts = new WeakMap<EmulatorContext, Map<string, number>>();

export function openCountOf(ctx: EmulatorContext, playerId: string): number {
  const set = counts.get(ctx)?.get(playerId);
  if (set !== undefined) return set;
  return memberResonances(ctx, playerId).filter((row) => {
    const answer = sideOf(row, playerId) === 'low' ? row.answer_low : row.answer_high;
    return stateOf(ctx, row) === OPEN && answer === null;
  }).length;
}

export function setOpenCount(ctx: EmulatorContext, playerId: string, count: number): void {
  const perPlayer = counts.get(ctx) ?? new Map<string, number>();
  perPlayer.set(playerId, count);
  counts.set(ctx, perPlayer);
}

export function forgetOpenCounts(ctx: EmulatorContext): void {
  counts.delete(ctx);
}

// Degrees of separation: how many members stand one, two, three and four steps away through
// accepted connections. Counted per account, so every identity of a member sees the same numbers.
import type { EmulatorContext } from '../../core/area.ts';
import { acceptedPartners } from '../connections.ts';

export const FURTHEST_STEP = 4;

// Members at each distance from 1 to FURTHEST_STEP, each counted once at their shortest distance.
export function countsByStep(ctx: EmulatorContext, playerId: string): number[] {
  const reached = new Set([playerId]);
  let frontier = [playerId];
  const counts: number[] = [];
  for (let step = 1; step <= FURTHEST_STEP; step += 1) {
    const next: string[] = [];
    for (const member of frontier) {
      for (const partner of acceptedPartners(ctx, member)) {
        if (reached.has(partner)) continue;
        reached.add(partner);
        next.push(partner);
      }
    }
    counts.push(next.length);
    frontier = next;
  }
  return counts;
}

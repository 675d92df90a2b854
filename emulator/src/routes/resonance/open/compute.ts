// Opens resonances from overlap, for every pair of members, whenever what they match on changes.
import type { EmulatorContext } from '../../../core/area.ts';
import { utc } from '../../../core/clock.ts';
import { sharedCircles } from '../../circles/shared.ts';
import { connectionBetween } from '../../connections/store.ts';
import type { Threshold } from '../store.ts';
import { pairMatches, termNamer, type Match } from './matches.ts';
import { memberInputs, type IdentitySide, type MemberInputs } from './members.ts';
import {
  insertResonance,
  OPEN,
  pairResonances,
  stateOf,
  type PairSide,
  type ResonanceRow,
} from './store.ts';

export const OPEN_FOR_MS = 7 * 24 * 60 * 60 * 1000;

// The lowest strength each threshold lets through; "Off" lets nothing through.
const LOWEST: Readonly<Record<Threshold, number>> = {
  Low: 1,
  Medium: 50,
  High: 75,
  Perfect: 95,
  Off: Infinity,
};

export interface PairMatch {
  identities: Record<PairSide, string>;
  matches: Match[];
  strength: number;
}

const strongest = (matches: readonly Match[]) => Math.max(0, ...matches.map((m) => m.strength));

// The identities of the two members that match best, and their matches that pass `keep`; the
// default identities win a tie.
export function bestMatch(
  ctx: EmulatorContext,
  members: Record<PairSide, MemberInputs>,
  keep: (match: Match, sides: Record<PairSide, IdentitySide>) => boolean,
): PairMatch | null {
  const names = termNamer(ctx);
  let best: PairMatch | null = null;
  for (const low of members.low.sides) {
    for (const high of members.high.sides) {
      const sides = { low, high };
      const matches = pairMatches(ctx, members, sides, names).filter((m) => keep(m, sides));
      if (matches.length === 0 || (best && strongest(matches) <= best.strength)) continue;
      const identities = { low: low.identityId, high: high.identityId };
      best = { identities, matches, strength: strongest(matches) };
    }
  }
  return best;
}

// On for both and at or above both thresholds.
function opens(match: Match, sides: Record<PairSide, IdentitySide>): boolean {
  return [sides.low, sides.high].every(
    (side) => side.on.has(match.key) && match.strength >= LOWEST[side.threshold],
  );
}

// What a resonance was raised on: a pair gets a new one only when this changed since the last.
const signatureOf = (found: PairMatch) => JSON.stringify(found.matches);

function mayOpen(ctx: EmulatorContext, low: string, high: string, latest?: ResonanceRow) {
  const connection = connectionBetween(ctx, low, high);
  if (connection && connection.status !== 'Pending') return false; // connected or blocked
  return latest === undefined || stateOf(ctx, latest) !== OPEN;
}

export function contextOf(ctx: EmulatorContext, low: string, high: string) {
  const circle = sharedCircles(ctx, low, high)[0];
  return circle
    ? { contextKind: 'Circle', contextName: circle.name }
    : { contextKind: 'Member', contextName: null };
}

// Answers the ids of the resonances it opened.
export function computeResonances(ctx: EmulatorContext): string[] {
  const players = ctx.db.prepare('SELECT id FROM players ORDER BY id').pluck().all() as string[];
  const inputs = new Map<string, MemberInputs>();
  const inputsOf = (id: string) => {
    if (!inputs.has(id)) inputs.set(id, memberInputs(ctx, id));
    return inputs.get(id)!;
  };
  const opened: string[] = [];
  ctx.db.transaction(() => {
    players.forEach((low, index) => {
      for (const high of players.slice(index + 1)) {
        const found = bestMatch(ctx, { low: inputsOf(low), high: inputsOf(high) }, opens);
        if (!found) continue;
        const latest = pairResonances(ctx, low, high).find((row) => row.kind === 'Found');
        if (!mayOpen(ctx, low, high, latest) || latest?.signature === signatureOf(found)) continue;
        const now = ctx.clock.now();
        const row = insertResonance(ctx, {
          kind: 'Found',
          pair: {
            low: { playerId: low, identityId: found.identities.low },
            high: { playerId: high, identityId: found.identities.high },
          },
          ...contextOf(ctx, low, high),
          strength: found.strength,
          matches: found.matches,
          signature: signatureOf(found),
          state: OPEN,
          connectionId: null,
          computedUtc: utc(now),
          expiresUtc: utc(new Date(now.getTime() + OPEN_FOR_MS)),
        });
        opened.push(row.id);
      }
    });
  })();
  return opened;
}

// How strongly two members match under each engine, and what the reveal shows of it. Every
// strength is a whole number from 0 to 100 worked out from the members' own data, so the same data
// always gives the same strength.
import type { EmulatorContext } from '../../../core/area.ts';
import { defaultIdentityId } from '../../identities.ts';
import { ENGLISH, titleName } from '../../terms/locales.ts';
import { namesOf } from '../../terms/records.ts';
import type { Direction } from '../../terms/scopeTerms.ts';
import { chartMatch } from './charts.ts';
import type { IdentitySide, MemberInputs } from './members.ts';
import type { PairSide } from './store.ts';

export interface RevealItem {
  kind: string;
  args: Record<string, unknown>;
}

export interface Match {
  key: string;
  facet: string | null;
  needer: PairSide | null; // Skills: the side that needs what the other offers
  strength: number;
  items: Record<PairSide, RevealItem[]>; // as each side reads them
}

const same = (items: RevealItem[]): Record<PairSide, RevealItem[]> => ({ low: items, high: items });
const percent = (part: number, whole: number) =>
  whole === 0 ? 0 : Math.min(100, Math.round((100 * part) / whole));

const NEEDS: readonly Direction[] = ['Need', 'Both'];
const OFFERS: readonly Direction[] = ['Offer', 'Both'];
// Each shared connection adds this much to the Separation strength.
const PER_SHARED_CONNECTION = 25;

type TermNames = (termIds: string[]) => Map<string, string>;

export function termNamer(ctx: EmulatorContext): TermNames {
  return (termIds) => {
    const names = namesOf(ctx, termIds);
    return new Map(termIds.map((id) => [id, titleName(names.get(id) ?? [], ENGLISH)]));
  };
}

// Shared interests, each counting its smaller weight, over the smaller of the two lists' weights.
function interests(low: IdentitySide, high: IdentitySide, names: TermNames): Match[] {
  const shared = [...low.interests.keys()].filter((id) => high.interests.has(id));
  if (shared.length === 0) return [];
  const overlap = shared.reduce(
    (sum, id) => sum + Math.min(low.interests.get(id)!, high.interests.get(id)!),
    0,
  );
  const total = (side: IdentitySide) => [...side.interests.values()].reduce((a, b) => a + b, 0);
  const named = names(shared);
  const items = shared.map((termId) => ({
    kind: 'term',
    args: { termId, name: named.get(termId) },
  }));
  return [
    {
      key: 'Interests',
      facet: null,
      needer: null,
      strength: percent(overlap, Math.min(total(low), total(high))),
      items: same(items),
    },
  ];
}

// A skill one side needs and the other offers, per side that needs, over the smaller skill list.
function skills(low: IdentitySide, high: IdentitySide, names: TermNames): Match[] {
  const sides = { low, high };
  const matches: Match[] = [];
  for (const needer of ['low', 'high'] as const) {
    const offerer = sides[needer === 'low' ? 'high' : 'low'];
    const matched = [...sides[needer].skills]
      .filter(([id, direction]) => NEEDS.includes(direction) && offerer.skills.has(id))
      .filter(([id]) => OFFERS.includes(offerer.skills.get(id)!))
      .map(([id]) => id);
    if (matched.length === 0) continue;
    const named = names(matched);
    const items = matched.map((termId) => ({
      kind: 'term',
      args: {
        termId,
        name: named.get(termId),
        lowDirection: low.skills.get(termId),
        highDirection: high.skills.get(termId),
      },
    }));
    matches.push({
      key: 'Skills',
      facet: null,
      needer,
      strength: percent(matched.length, Math.min(low.skills.size, high.skills.size)),
      items: same(items),
    });
  }
  return matches;
}

// Members both are connected with. Names show only when both let the engine show its path.
function separation(
  ctx: EmulatorContext,
  low: MemberInputs,
  high: MemberInputs,
  showPath: boolean,
): Match[] {
  const shared = [...low.partners].filter((id) => high.partners.has(id));
  if (shared.length === 0) return [];
  const names = showPath ? { names: nicknames(ctx, shared).join(', ') } : {};
  const item =
    shared.length === 1
      ? { kind: 'path', args: names }
      : { kind: 'paths', args: { count: shared.length, ...names } };
  return [
    {
      key: 'Separation',
      facet: null,
      needer: null,
      strength: Math.min(100, PER_SHARED_CONNECTION * shared.length),
      items: same([item]),
    },
  ];
}

function nicknames(ctx: EmulatorContext, playerIds: string[]): string[] {
  const nickname = ctx.db.prepare('SELECT nickname FROM identities WHERE id = ?').pluck();
  return playerIds.map((id) => nickname.get(defaultIdentityId(ctx, id)) as string).sort();
}

// Every engine under which the two identities match at all (strength above 0), engines on or off.
export function pairMatches(
  ctx: EmulatorContext,
  members: Record<PairSide, MemberInputs>,
  sides: Record<PairSide, IdentitySide>,
  names: TermNames,
): Match[] {
  const showPath = sides.low.showPath.has('Separation') && sides.high.showPath.has('Separation');
  const charts = [...members.low.charts].flatMap(([engine, chart]) => {
    const other = members.high.charts.get(engine);
    return other ? [chartMatch(engine, chart, other)] : [];
  });
  return [
    ...interests(sides.low, sides.high, names),
    ...skills(sides.low, sides.high, names),
    ...separation(ctx, members.low, members.high, showPath),
    ...charts,
  ].filter((match) => match.strength > 0);
}

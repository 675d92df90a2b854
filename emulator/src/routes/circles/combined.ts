// Combined views: when a member is in two or more circles of one kind that others own (several
// family circles, say), they fold into one row, built around the member's own circle of that kind
// if they have one. Its members are everyone in any of those circles, once each.
import type { FastifyInstance } from 'fastify';
import type { EmulatorContext } from '../../core/area.ts';
import { utcWithoutZone } from '../../core/clock.ts';
import { fail } from '../../core/errors.ts';
import { requirePlayer } from '../accounts.ts';
import { idField, queryOf } from '../terms/fields.ts';
import { keyedPage, topLevelCirclesOf } from './lists.ts';
import { circleRecord, identityOf } from './records.ts';
import { ownMembership, type CircleRow, type CircleType } from './store.ts';
import { presencesIn, type Presence } from './tree.ts';

const KINDS = {
  Family: ['Family'],
  FriendGroup: ['FriendGroup', 'Clique'],
  Network: ['Network'],
} as const satisfies Record<string, readonly CircleType[]>;
type Kind = keyof typeof KINDS;

interface Combination {
  key: string;
  type: Kind;
  anchor: CircleRow | null;
  circles: CircleRow[];
}

// Oldest first, so a row keeps its anchor and key as circles come and go.
function combinations(ctx: EmulatorContext, viewer: string): Combination[] {
  const mine = topLevelCirclesOf(ctx, viewer)
    .filter((row) => ownMembership(ctx, row.id, viewer))
    .sort((a, b) => a.created_utc.localeCompare(b.created_utc) || a.id.localeCompare(b.id));
  return (Object.keys(KINDS) as Kind[]).flatMap((type) => {
    const ofKind = mine.filter((row) => (KINDS[type] as readonly string[]).includes(row.type));
    const owned = ofKind.filter((row) => ownMembership(ctx, row.id, viewer)!.role === 'Owner');
    const others = ofKind.filter((row) => !owned.includes(row));
    if (others.length < 2) return [];
    const anchor = owned[0] ?? null;
    const key = anchor ? `${type}:${anchor.id}` : type;
    return [{ key, type, anchor, circles: anchor ? [anchor, ...others] : others }];
  });
}

function peopleOf(ctx: EmulatorContext, circles: CircleRow[]) {
  const people = new Map<string, { first: Presence; circles: CircleRow[] }>();
  for (const row of circles) {
    for (const presence of presencesIn(ctx, row)) {
      const known = people.get(presence.playerId);
      if (!known) people.set(presence.playerId, { first: presence, circles: [row] });
      else {
        known.circles.push(row);
        if (presence.joinedUtc < known.first.joinedUtc) known.first = presence;
      }
    }
  }
  return [...people.values()];
}

interface MembersQuery {
  type: Kind;
  anchor?: string;
}

export function combinedRoutes(app: FastifyInstance, ctx: EmulatorContext, base: string): void {
  app.get(`${base}/combined`, async (request) => {
    const viewer = requirePlayer(ctx, request);
    const items = combinations(ctx, viewer).map((c) => ({
      key: c.key,
      type: c.type,
      anchor: c.anchor ? circleRecord(ctx, c.anchor, viewer) : null,
      circles: c.circles.map((row) => circleRecord(ctx, row, viewer)),
      circleCount: c.circles.length,
      memberCount: peopleOf(ctx, c.circles).length,
    }));
    return { items };
  });

  app.get<{ Querystring: MembersQuery }>(
    `${base}/combined/members`,
    queryOf({ type: { enum: Object.keys(KINDS) }, anchor: idField }, ['type']),
    async (request) => {
      const viewer = requirePlayer(ctx, request);
      const { type, anchor } = request.query;
      const found = combinations(ctx, viewer).find(
        (c) => c.type === type && (anchor === undefined || c.anchor?.id === anchor),
      );
      if (!found) throw fail(404, 'combined_not_found', 'There is no such combined view.');
      const page = keyedPage(peopleOf(ctx, found.circles), (p) => p.first.playerId, request.query);
      return {
        ...page,
        items: page.items.map(({ first, circles }) => ({
          playerId: first.playerId,
          identity: identityOf(ctx, first.identityId),
          role: first.role,
          joinedUtc: utcWithoutZone(new Date(first.joinedUtc)),
          isMe: first.playerId === viewer,
          circles: circles.map((row) => ({ id: row.id, name: row.name })),
        })),
      };
    },
  );
}
